/*
 * Lets the user type a zoom percentage and passes a valid one back through the caller's variable.
 * OnOk does the checking and is the only place that writes the request, so cancelling or a refused
 * entry leaves the caller's value as it was.
 */
#include "chart/widgets/zoom_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "chart/zoom_plan.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "waypoints/widgets/named_controls.h"

namespace chart {

ZoomDialog::ZoomDialog(std::int16_t& request, ui::DialogService& dialogs, QWidget* parent)
    : QDialog(parent), request_(request), dialogs_(dialogs) {
    setObjectName(QStringLiteral("gpszoom"));
    setWindowTitle(QStringLiteral("GPS-zoomfactor"));
    auto* layout = new QVBoxLayout(this);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Factor"), this));
    factor_ = new QLineEdit(this);
    factor_->setObjectName(QStringLiteral("factor"));
    ui::SelectAllOnFocus(factor_);
    entry->addWidget(factor_);
    entry->addWidget(new QLabel(QStringLiteral("%"), this));
    layout->addLayout(entry);

    auto* buttons = new QHBoxLayout;
    QPushButton* ok = waypoints::NamedButton(this, "ok", QStringLiteral("&Ok"));
    // Lets Enter in the factor field act as Ok.
    ok->setDefault(true);
    QPushButton* cancel = waypoints::NamedButton(this, "cancel", QStringLiteral("&Cancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &ZoomDialog::OnOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void ZoomDialog::OnOk() {
    const ZoomEntry entry = ReadZoomFactor(factor_->text().toStdString());
    // The field is rewritten before the check, so a refused entry is also shown in the form the
    // reader returned.
    factor_->setText(QString::fromStdString(entry.shown));
    if (!entry.request) {
        dialogs_.ShowMessage(
            this, QString::fromLatin1(kNoFactor.data(), static_cast<qsizetype>(kNoFactor.size())));
        // Once the message is dealt with, the whole entry is selected, so typing replaces it.
        factor_->setFocus();
        factor_->selectAll();
        return;
    }
    // Stored before accept(), so whoever reacts to the dialog closing already finds the new
    // request.
    request_ = *entry.request;
    accept();
}

}  // namespace chart
