#pragma once

#include <QList>
#include <QString>

#include <string_view>

#include "nav/coordinates.h"

class QGridLayout;
class QLineEdit;
class QWidget;

namespace nav {

// The six entry boxes of one position, latd, latm, latns, lond, lonm, lonwe with `suffix`
// appended to each name ("" or "1", "2"), laid out as two rows of a grid layout: the label,
// degrees, "°", minutes, "'", hemisphere. Every box selects its text on focus; the hemisphere
// boxes upper-case what is typed.
class PositionGroup {
  public:
    PositionGroup(QWidget* parent, QGridLayout* layout, int firstRow, const QString& suffix,
                  const QString& latitudeLabel, const QString& longitudeLabel);

    PositionBoxes Boxes() const;
    void SetBoxes(const PositionBoxes& boxes);

    // ReadPosition on the boxes (its messages with `messageSuffix` after the first word); boxes
    // that were not numeric show "0" afterwards, whatever the outcome.
    ReadPositionResult Read(std::string_view messageSuffix = "");
    // ShowPosition into the boxes.
    void Show(Position position);

    void SetEnabled(bool enabled);
    QLineEdit* LatitudeDegrees() const { return latd_; }

  private:
    QLineEdit* latd_;
    QLineEdit* latm_;
    QLineEdit* latns_;
    QLineEdit* lond_;
    QLineEdit* lonm_;
    QLineEdit* lonwe_;
};

}  // namespace nav
