#pragma once

#include <QString>

#include <cstddef>
#include <span>

#include "waypoints/waypoint_record.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

// The controls the waypoint windows share, made with the object names the menus and tests find
// them by.
namespace waypoints {

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption);

// A list of waypoint names whose items each carry the index of their record.
QListWidget* NameList(QWidget* parent, const char* name);
QListWidgetItem* NameItem(const WaypointRecord& record, std::size_t index);
// The record index of the first selected item; -1 without a selection.
int SelectedItemIndex(const QListWidget* list);
// Fills the list with the names of `records` (each item carrying its index) and keeps the
// selected row where the new list still has it; otherwise nothing is selected.
void RefillNameList(QListWidget* list, std::span<const WaypointRecord> records);

}  // namespace waypoints
