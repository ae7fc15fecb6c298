/*
 * Shows the scratch record's name and position for editing and writes them back when the dialog
 * closes. Ok and the title bar both arrive in closeEvent, which calls Store and refuses the close
 * if that fails. Cancel and Esc go through reject, which sets cancelled_ so that nothing is
 * stored. The dialog keeps a reference to the record, which must outlive it.
 */
#include "waypoints/widgets/edit_waypoint_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "waypoints/widgets/position_entry.h"

namespace waypoints {

EditWaypointDialog::EditWaypointDialog(WaypointRecord& scratch, ui::DialogService& dialogs,
                                       QWidget* parent)
    : QDialog(parent), scratch_(scratch), dialogs_(dialogs), desc_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("gpsewayp"));
    setWindowTitle(QStringLiteral("GPS-edit waypoint"));
    setModal(true);

    auto* grid = new QGridLayout;
    desc_->setObjectName(QStringLiteral("desc"));
    desc_->setMaxLength(static_cast<int>(kNameLength));
    ui::SelectAllOnFocus(desc_);
    grid->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    grid->addWidget(desc_, 0, 1, 1, 3);
    position_ = std::make_unique<PositionEntry>(this, grid, 1, QStringLiteral("Latitude"),
                                                QStringLiteral("Longitude"));

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("c_ok"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("c_cancel"));
    // Connected to close() and not accept(), so that Ok passes through closeEvent and its checks.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    connect(cancel, &QPushButton::clicked, this, &EditWaypointDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Trimmed, because the padded name would fill all 25 places of the box and leave no room to
    // type.
    desc_->setText(QString::fromStdString(scratch_.TrimmedName()));
    position_->Show(scratch_.Pos());
}

EditWaypointDialog::~EditWaypointDialog() = default;

void EditWaypointDialog::reject() {
    // Set before the base call, so that a close event raised on the way out does not store the
    // entries.
    cancelled_ = true;
    QDialog::reject();
}

void EditWaypointDialog::closeEvent(QCloseEvent* event) {
    if (!cancelled_ && !Store()) {
        event->ignore();
        return;
    }
    // The base closeEvent is not called: it rejects a visible dialog, which would mark a confirmed
    // close as cancelled.
    event->accept();
    setResult(cancelled_ ? QDialog::Rejected : QDialog::Accepted);
}

bool EditWaypointDialog::Store() {
    // Both checks come before the first write, so a refused close leaves the record untouched.
    // With a bad position and an empty description, only the position's message appears.
    nav::ReadPositionResult read = position_->Read();
    if (!read.ok) {
        dialogs_.ShowMessage(this, QString::fromStdString(read.message), ui::Buttons::Ok, true);
        return false;
    }
    if (desc_->text().isEmpty()) {
        dialogs_.ShowMessage(this, QStringLiteral("No description"), ui::Buttons::Ok, true);
        return false;
    }
    scratch_.SetName(desc_->text().toStdString());
    scratch_.SetPos(read.position);
    return true;
}

}  // namespace waypoints
