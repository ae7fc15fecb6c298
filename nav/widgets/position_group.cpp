/*
 * Moves positions between six text boxes and the coordinate functions, and fills the combo boxes
 * that pick a stored waypoint. Each list item carries a store index as its data, or -1 when it
 * stands for no stored waypoint, and ShowListedWaypoint follows that number back to the store. The
 * numbers go stale when the store changes, so a list must be refilled after that. Box text passes
 * through a PositionBoxes copy in both directions.
 */
#include "nav/widgets/position_group.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/entry_boxes.h"
#include "waypoints/waypoint_store.h"

namespace nav {
namespace {

QLineEdit* Box(QWidget* parent, const QString& name, const QString& suffix, int characters) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name + suffix);
    const QFontMetrics metrics(box->font());
    // As wide as that many 8s in the box's own font, plus 12 pixels.
    box->setFixedWidth(metrics.horizontalAdvance(QString(characters, QLatin1Char('8'))) + 12);
    ui::SelectAllOnFocus(box);
    return box;
}

void AddRow(QWidget* parent, QGridLayout* layout, int row, const QString& label, QLineEdit* degrees,
            QLineEdit* minutes, QLineEdit* hemisphere) {
    layout->addWidget(new QLabel(label, parent), row, 0);
    layout->addWidget(degrees, row, 1);
    layout->addWidget(new QLabel(QStringLiteral("\u00B0"), parent), row, 2);
    layout->addWidget(minutes, row, 3);
    layout->addWidget(new QLabel(QStringLiteral("'"), parent), row, 4);
    layout->addWidget(hemisphere, row, 5);
    ui::MakeHemisphereBox(hemisphere);
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

void SetText(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
}

}  // namespace

void FillWaypointList(QComboBox* list, const waypoints::WaypointStore& store) {
    list->clear();
    const auto& waypoints = store.Waypoints();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        list->addItem(QString::fromStdString(waypoints[i].NameText()), static_cast<int>(i));
    }
    // Qt selects the first item added to an empty combo box, so the choice has to be cleared after
    // the loop.
    list->setCurrentIndex(-1);
}

void RefillWaypointList(QComboBox* list, const waypoints::WaypointStore& store, bool keepChosenName,
                        WaypointNameText nameText) {
    constexpr int kNoStoreIndex = -1;
    const int chosen = list->currentIndex();
    QList<std::pair<QString, bool>> others;  // the items of no stored waypoint, and if chosen
    for (int i = 0; i < list->count(); ++i) {
        const bool isChosen = i == chosen;
        // Texts are saved here because clear() below drops them. With keepChosenName a chosen
        // stored waypoint is saved too, so its name survives even if the store renamed or removed
        // it.
        if (list->itemData(i).toInt() < 0 || (isChosen && keepChosenName)) {
            others.append({list->itemText(i), isChosen});
        }
    }
    const bool chosenStored = chosen >= 0 && list->itemData(chosen).toInt() >= 0 && !keepChosenName;
    list->clear();
    const auto& waypoints = store.Waypoints();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        list->addItem(QString::fromStdString((waypoints[i].*nameText)()), static_cast<int>(i));
    }
    // Only stored waypoints are in the list at this point, so count() is the store's size: with
    // row 4 chosen and 3 waypoints left, nothing is chosen. The saved items are added afterwards
    // so that each stored waypoint's row stays equal to its store index.
    list->setCurrentIndex(chosenStored && chosen < list->count() ? chosen : -1);
    for (const auto& [text, wasChosen] : others) {
        list->addItem(text, kNoStoreIndex);
        if (wasChosen) {
            list->setCurrentIndex(list->count() - 1);
        }
    }
}

void RefillWaypointList(QComboBox* list, const waypoints::WaypointStore& store,
                        bool keepChosenName) {
    RefillWaypointList(list, store, keepChosenName, &waypoints::WaypointRecord::NameText);
}

// The boxes are children of `parent`, which deletes them, so the group must not be used after that
// widget is gone. Creating them in this order also gives the default tab order, latitude before
// longitude.
PositionGroup::PositionGroup(QWidget* parent, QGridLayout* layout, int firstRow,
                             const QString& suffix, const QString& latitudeLabel,
                             const QString& longitudeLabel)
    : latd_(Box(parent, QStringLiteral("latd"), suffix, 3)),
      latm_(Box(parent, QStringLiteral("latm"), suffix, 6)),
      latns_(Box(parent, QStringLiteral("latns"), suffix, 1)),
      lond_(Box(parent, QStringLiteral("lond"), suffix, 3)),
      lonm_(Box(parent, QStringLiteral("lonm"), suffix, 6)),
      lonwe_(Box(parent, QStringLiteral("lonwe"), suffix, 1)) {
    AddRow(parent, layout, firstRow, latitudeLabel, latd_, latm_, latns_);
    AddRow(parent, layout, firstRow + 1, longitudeLabel, lond_, lonm_, lonwe_);
}

PositionBoxes PositionGroup::Boxes() const {
    return {Text(latd_), Text(latm_), Text(latns_), Text(lond_), Text(lonm_), Text(lonwe_)};
}

void PositionGroup::SetBoxes(const PositionBoxes& boxes) {
    SetText(latd_, boxes.latd);
    SetText(latm_, boxes.latm);
    SetText(latns_, boxes.latns);
    SetText(lond_, boxes.lond);
    SetText(lonm_, boxes.lonm);
    SetText(lonwe_, boxes.lonwe);
}

ReadPositionResult PositionGroup::Read(std::string_view messageSuffix) {
    PositionBoxes boxes = Boxes();
    ReadPositionResult result = ReadPosition(boxes, messageSuffix);
    // Written back before the outcome is looked at, so corrections ReadPosition made to the copy
    // show even when it fails.
    SetBoxes(boxes);
    return result;
}

void PositionGroup::Show(Position position) {
    PositionBoxes boxes;
    ShowPosition(boxes, position);
    SetBoxes(boxes);
}

void PositionGroup::ShowListedWaypoint(const QComboBox* list, int index,
                                       const waypoints::WaypointStore& store) {
    if (index < 0) {
        return;
    }
    const int stored = list->itemData(index).toInt();
    // The store may have shrunk since the list was filled, so the index is checked before At().
    if (stored < 0 || static_cast<std::size_t>(stored) >= store.WaypointCount()) {
        return;
    }
    Show(store.At(static_cast<std::size_t>(stored)).Pos());
}

void PositionGroup::SetEnabled(bool enabled) {
    for (QLineEdit* box : {latd_, latm_, latns_, lond_, lonm_, lonwe_}) {
        box->setEnabled(enabled);
    }
}

}  // namespace nav
