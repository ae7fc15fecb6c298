#pragma once

#include <QString>

#include "nav/coordinates.h"

class QGridLayout;
class QLineEdit;
class QWidget;

namespace waypoints {

// The six entry boxes of one position (latd, latm, latns, lond, lonm, lonwe) placed in two rows
// of a grid layout, latitude above longitude, with the select-on-focus and upper-case
// behaviour of the program's entry boxes.
class PositionEntry {
  public:
    PositionEntry(QWidget* parent, QGridLayout* layout, int firstRow, const QString& latitudeLabel,
                  const QString& longitudeLabel);

    nav::PositionBoxes Boxes() const;
    void SetBoxes(const nav::PositionBoxes& boxes);

    // ReadPosition on the boxes; boxes that were not numeric show "0" afterwards.
    nav::ReadPositionResult Read();
    void Show(nav::Position position);

  private:
    QLineEdit* latd_;
    QLineEdit* latm_;
    QLineEdit* latns_;
    QLineEdit* lond_;
    QLineEdit* lonm_;
    QLineEdit* lonwe_;
};

}  // namespace waypoints
