/*
 * Shows a modal box for the tracksheet's scale and stores the accepted value. The constructor
 * fills the entry from the settings, the two step buttons rewrite just the entry's text, and OnOk
 * has AcceptScale judge that text. The settings and the request flag are changed in OnOk alone, so
 * Cancel has nothing to undo.
 */
#include "track/widgets/scale_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/request_flags.h"
#include "settings/app_settings.h"
#include "track/sheet_geometry.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "ui/qt_text.h"
#include "waypoints/widgets/named_controls.h"

namespace track {

ScaleDialog::ScaleDialog(settings::AppSettings& settings, app::RequestFlags& requests,
                         ui::DialogService& dialogs, QWidget* parent)
    : QDialog(parent), settings_(settings), requests_(requests), dialogs_(dialogs) {
    setObjectName(QStringLiteral("gpsscale"));
    setWindowTitle(QStringLiteral("GPS-tracksheet scale"));
    setModal(true);

    scalelen_ = new QLineEdit(this);
    scalelen_->setObjectName(QStringLiteral("scalelen"));
    // The stored scale becomes text by way of the distance factor; OnOk passes the factor to
    // AcceptScale for the way back.
    scalelen_->setText(ui::ToQString(ScaleText(settings_.SheetScale, settings_.DistanceFactor)));
    ui::SelectAllOnFocus(scalelen_);
    auto* unit = new QLabel(ui::ToQString(settings_.DistanceUnit), this);
    unit->setObjectName(QStringLiteral("unit"));
    QPushButton* minus = waypoints::NamedButton(this, "scalemin", QStringLiteral("<"));
    QPushButton* plus = waypoints::NamedButton(this, "scaleplus", QStringLiteral(">"));
    // Each step starts from what the entry holds now, typed text included, not from the stored
    // scale.
    connect(minus, &QPushButton::clicked, this, [this] {
        scalelen_->setText(ui::ToQString(ScaleMinus(scalelen_->text().toStdString())));
    });
    connect(plus, &QPushButton::clicked, this, [this] {
        scalelen_->setText(ui::ToQString(ScalePlus(scalelen_->text().toStdString())));
    });

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Scale"), this));
    row->addWidget(minus);
    row->addWidget(scalelen_);
    row->addWidget(plus);
    row->addWidget(unit);

    QPushButton* ok = waypoints::NamedButton(this, "ok", QStringLiteral("&Ok"));
    // Enter in the entry presses this button.
    ok->setDefault(true);
    QPushButton* cancel = waypoints::NamedButton(this, "cancel", QStringLiteral("&Cancel"));
    connect(ok, &QPushButton::clicked, this, &ScaleDialog::OnOk);
    connect(cancel, &QPushButton::clicked, this, &ScaleDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // Constructed with the dialog as parent, this layout is installed on it and takes over the two
    // rows added below.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

void ScaleDialog::OnOk() {
    const ScaleResult result = AcceptScale(scalelen_->text().toStdString(), settings_.SheetScale,
                                           settings_.DistanceFactor);
    // The result's text goes back into the entry before the verdict is looked at, so it shows
    // after a refusal as well.
    scalelen_->setText(ui::ToQString(result.text));
    // Returning without accept() keeps the dialog open for another try.
    if (!result.accepted) {
        dialogs_.ShowMessage(this, ui::ToQString(result.message));
        scalelen_->setFocus();
        return;
    }
    // An unchanged scale raises no request, yet still closes the box as accepted.
    if (result.changed) {
        settings_.SheetScale = result.sheetScale;
        requests_.SheetScaleChanged = true;
    }
    accept();
}

}  // namespace track
