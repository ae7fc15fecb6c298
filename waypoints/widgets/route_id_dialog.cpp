/*
 * Asks for a route number and hands it back through a member that holds either an accepted number
 * or kRouteIdCancelled. OnOk stores a number only after ReadRouteId accepts the text, while
 * reject() puts the cancelled value back. AskGarminRouteId wraps this in one modal call.
 */
#include "waypoints/widgets/route_id_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "waypoints/garmin_lines.h"
#include "waypoints/widgets/named_controls.h"

namespace waypoints {

RouteIdDialog::RouteIdDialog(ui::DialogService& dialogs, QWidget* parent)
    : QDialog(parent),
      dialogs_(dialogs),
      routenr_(new QLineEdit(QStringLiteral("0"), this)),
      garminRouteId_(kRouteIdCancelled) {
    setObjectName(QStringLiteral("gpsrtnr"));
    setWindowTitle(QStringLiteral("Garmin route id"));
    setModal(true);

    auto* label = new QLabel(QStringLiteral("Enter Garmin route id"), this);
    label->setObjectName(QStringLiteral("Label1"));
    routenr_->setObjectName(QStringLiteral("routenr"));
    // Set up before the focus is given below, so that typing replaces the initial 0.
    ui::SelectAllOnFocus(routenr_);

    QPushButton* ok = NamedButton(this, "ok", QStringLiteral("&Ok"));
    ok->setDefault(true);
    QPushButton* cancel = NamedButton(this, "cancel", QStringLiteral("&Cancel"));
    connect(ok, &QPushButton::clicked, this, &RouteIdDialog::OnOk);
    connect(cancel, &QPushButton::clicked, this, &RouteIdDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(routenr_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    routenr_->setFocus();
}

void RouteIdDialog::OnOk() {
    RouteIdResult read = ReadRouteId(routenr_->text().toStdString());
    // Tests whether there is a number, not its value, because 0 is a valid route id.
    if (!read.RouteId) {
        dialogs_.ShowMessage(this, QString::fromStdString(read.Message), ui::Buttons::Ok, true);
        routenr_->setFocus();
        return;
    }
    garminRouteId_ = *read.RouteId;
    accept();
}

// Overridden because Esc and closing the window also end here, without passing the cancel button.
void RouteIdDialog::reject() {
    garminRouteId_ = kRouteIdCancelled;
    QDialog::reject();
}

int AskGarminRouteId(ui::DialogService& dialogs, QWidget* parent) {
    RouteIdDialog dialog(dialogs, parent);
    // The result of exec() can be ignored, as the stored id already tells a cancelled dialog from
    // a confirmed one.
    dialog.exec();
    return dialog.GarminRouteId();
}

}  // namespace waypoints
