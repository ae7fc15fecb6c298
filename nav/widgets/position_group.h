#pragma once

#include <QList>
#include <QString>

#include <string>
#include <string_view>

#include "nav/coordinates.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace waypoints {
struct WaypointRecord;
class WaypointStore;
}  // namespace waypoints

namespace nav {

// Fills a window's waypoint list with the names of the stored waypoints, each item holding the
// waypoint's index in the store as its data, and chooses none.
void FillWaypointList(QComboBox* list, const waypoints::WaypointStore& store);

// How a waypoint list names its items: padded to 25 characters or trimmed.
using WaypointNameText = std::string (waypoints::WaypointRecord::*)() const;

// Fills the list again after the store changed. The chosen item stays chosen by its position
// where the store still has it, none otherwise; items of no stored waypoint (a route entry the
// go-to window added) stay as they are. With `keepChosenName` (a list that shows the destination
// being steered to) the chosen item keeps its name, as an item of no stored waypoint.
void RefillWaypointList(QComboBox* list, const waypoints::WaypointStore& store, bool keepChosenName,
                        WaypointNameText nameText);
void RefillWaypointList(QComboBox* list, const waypoints::WaypointStore& store,
                        bool keepChosenName = false);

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
    // Shows the stored waypoint that item `index` of a list filled by FillWaypointList stands
    // for. An item of no stored waypoint (a route entry's, or one the store no longer holds)
    // leaves the boxes as they are.
    void ShowListedWaypoint(const QComboBox* list, int index,
                            const waypoints::WaypointStore& store);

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
