/*
 * Builds the buttons and name lists of the waypoint windows and links list items to records.
 * NameItem stores a record's index in its item and SelectedItemIndex reads it back, so the index
 * holds only while the records keep their order.
 */
#include "waypoints/widgets/named_controls.h"

#include <QListWidget>
#include <QPushButton>

namespace waypoints {

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QListWidget* NameList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setUniformItemSizes(true);
    return list;
}

QListWidgetItem* NameItem(const WaypointRecord& record, std::size_t index) {
    auto* item = new QListWidgetItem(QString::fromStdString(record.NameText()));
    item->setData(Qt::UserRole, static_cast<int>(index));
    return item;
}

int SelectedItemIndex(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

void RefillNameList(QListWidget* list, std::span<const WaypointRecord> records) {
    // A list can have a current row with nothing selected; that case counts as no selection.
    const int row = list->selectedItems().isEmpty() ? -1 : list->currentRow();
    list->setUpdatesEnabled(false);
    list->clear();
    for (std::size_t i = 0; i < records.size(); ++i) {
        list->addItem(NameItem(records[i], i));
    }
    // The row number is kept, not the name. With row 4 selected, a new list of 3 names ends up
    // without a selection, while row 2 would be selected again.
    if (row >= 0 && row < list->count()) {
        list->setCurrentRow(row);
    }
    list->setUpdatesEnabled(true);
}

}  // namespace waypoints
