/*
 * Builds the box for a typed log remark and hands the text to the PositionLog. OnOk first asks the
 * log whether an entry is possible with the current labels; the line itself is written later, by
 * the log's tick, not by this dialog.
 */
#include "log/widgets/log_entry_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "log/position_log.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "waypoints/widgets/named_controls.h"

namespace logging {

LogEntryDialog::LogEntryDialog(PositionLog& log, const nmea::LiveLabels& labels,
                               ui::DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      log_(log),
      labels_(labels),
      dialogs_(dialogs),
      ltext_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("gpsltext"));
    setWindowTitle(QStringLiteral("GPS-log entry"));
    setModal(true);

    ltext_->setObjectName(QStringLiteral("ltext"));
    // Room for about 40 letters "A" in the box's own font, so the width follows the font instead
    // of a fixed pixel count.
    ltext_->setMinimumWidth(ltext_->fontMetrics().horizontalAdvance(QLatin1Char('A')) * 40);
    ui::SelectAllOnFocus(ltext_);
    auto* entry = new QHBoxLayout;
    entry->addWidget(new QLabel(QStringLiteral("Entry"), this));
    entry->addWidget(ltext_, 1);

    QPushButton* ok = waypoints::NamedButton(this, "ok", QStringLiteral("&Ok"));
    ok->setDefault(true);
    QPushButton* cancel = waypoints::NamedButton(this, "cancel", QStringLiteral("&Cancel"));
    connect(ok, &QPushButton::clicked, this, &LogEntryDialog::OnOk);
    connect(cancel, &QPushButton::clicked, this, &LogEntryDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addLayout(buttons);
    // Holds the dialog at the size its layout asks for, so it cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LogEntryDialog::OnOk() {
    const std::string refusal = log_.EntryRefusal(labels_);
    // Returning without accept() keeps the dialog and its text, so the user can press "&Ok" again
    // once an input source runs.
    if (!refusal.empty()) {
        dialogs_.ShowMessage(this, QString::fromStdString(refusal));
        return;
    }
    log_.RequestEntry(ltext_->text().toStdString());
    accept();
}

}  // namespace logging
