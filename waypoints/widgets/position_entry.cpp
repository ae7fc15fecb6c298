/*
 * Connects six text boxes with a position. Text travels as a PositionBoxes value: Boxes collects
 * it from the widgets and SetBoxes writes it back, while the conversion to and from coordinates is
 * left to the nav functions. Read and Show are built on these two.
 */
#include "waypoints/widgets/position_entry.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/entry_boxes.h"

namespace waypoints {
namespace {

QLineEdit* Box(QWidget* parent, const char* name, int characters, bool hemisphere) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The width is that of the given number of zeros plus 12 pixels: 4 characters of 8 pixels give
    // 44. It limits the size of the box, not the length of the text.
    box->setMaximumWidth(
        box->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))) + 12);
    if (hemisphere) {
        ui::MakeHemisphereBox(box);
    } else {
        ui::SelectAllOnFocus(box);
    }
    return box;
}

void AddRow(QGridLayout* layout, int row, const QString& label, QLineEdit* degrees,
            QLineEdit* minutes, QLineEdit* hemisphere) {
    layout->addWidget(new QLabel(label), row, 0);
    layout->addWidget(degrees, row, 1);
    layout->addWidget(minutes, row, 2);
    layout->addWidget(hemisphere, row, 3);
}

std::string Text(const QLineEdit* box) {
    return box->text().toStdString();
}

void SetText(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
}

}  // namespace

// The boxes belong to the parent widget, so this object must not be used after the parent is gone.
// They are created in reading order, which Qt takes as the default tab order. The entry fills two
// grid rows: firstRow 2 uses rows 2 and 3.
PositionEntry::PositionEntry(QWidget* parent, QGridLayout* layout, int firstRow,
                             const QString& latitudeLabel, const QString& longitudeLabel)
    : latd_(Box(parent, "latd", 4, false)),
      latm_(Box(parent, "latm", 6, false)),
      latns_(Box(parent, "latns", 2, true)),
      lond_(Box(parent, "lond", 4, false)),
      lonm_(Box(parent, "lonm", 6, false)),
      lonwe_(Box(parent, "lonwe", 2, true)) {
    AddRow(layout, firstRow, latitudeLabel, latd_, latm_, latns_);
    AddRow(layout, firstRow + 1, longitudeLabel, lond_, lonm_, lonwe_);
}

nav::PositionBoxes PositionEntry::Boxes() const {
    // The order must match the fields of PositionBoxes; all are strings, so the compiler would not
    // notice a swap.
    return {Text(latd_), Text(latm_), Text(latns_), Text(lond_), Text(lonm_), Text(lonwe_)};
}

void PositionEntry::SetBoxes(const nav::PositionBoxes& boxes) {
    SetText(latd_, boxes.latd);
    SetText(latm_, boxes.latm);
    SetText(latns_, boxes.latns);
    SetText(lond_, boxes.lond);
    SetText(lonm_, boxes.lonm);
    SetText(lonwe_, boxes.lonwe);
}

nav::ReadPositionResult PositionEntry::Read() {
    nav::PositionBoxes boxes = Boxes();
    nav::ReadPositionResult result = nav::ReadPosition(boxes);
    // ReadPosition may correct the texts it is given, so they are written back to show the user
    // what was actually read.
    SetBoxes(boxes);
    return result;
}

void PositionEntry::Show(nav::Position position) {
    nav::PositionBoxes boxes;
    // Fills a fresh set of texts, so nothing typed earlier has a part in the result.
    nav::ShowPosition(boxes, position);
    SetBoxes(boxes);
}

}  // namespace waypoints
