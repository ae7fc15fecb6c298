/*
 * Collects a file name and an interval and turns them into a running log. The boxes open with
 * values taken from the PositionLog's state. OnStart then goes through CheckStart, the question
 * about an existing file and PositionLog::Start, in that order, and a return at any of these steps
 * leaves the dialog open for another try.
 */
#include "log/widgets/log_start_dialog.h"
#include "settings/settings_file.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "log/log_start.h"
#include "log/position_log.h"
#include "nmea/live_labels.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "waypoints/widgets/named_controls.h"

namespace logging {
namespace {

// Gives both boxes an object name and the same focus behaviour; the parent widget owns the box and
// deletes it.
QLineEdit* EntryBox(QWidget* parent, const char* name, const QString& text) {
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    ui::SelectAllOnFocus(box);
    return box;
}

}  // namespace

// The data folder for the proposed name is the one that holds the settings file. Both boxes are
// created in the initializer list with this dialog as parent, which works because the QDialog base
// is constructed before the members.
LogStartDialog::LogStartDialog(PositionLog& log, nmea::LiveLabels& labels,
                               ui::DialogService& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      log_(log),
      labels_(labels),
      dialogs_(dialogs),
      logfile_(EntryBox(this, "logfile",
                        QString::fromStdString(ProposedLogFile(
                            log.State().LogFileName, settings::SettingsFilePath().parent_path())))),
      interval_(EntryBox(this, "interval", QString::number(log.State().LogInterval))) {
    setObjectName(QStringLiteral("gpslog"));
    setWindowTitle(QStringLiteral("GPS-log"));
    setModal(true);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Filename"), this), 0, 0);
    // Spans two columns to cover the width of the interval box and the "Minutes" label below it.
    fields->addWidget(logfile_, 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Interval"), this), 1, 0);
    fields->addWidget(interval_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Minutes"), this), 1, 2);

    QPushButton* start = waypoints::NamedButton(this, "startlog", QStringLiteral("&Ok"));
    start->setDefault(true);
    QPushButton* cancel = waypoints::NamedButton(this, "stoplog", QStringLiteral("&Cancel"));
    connect(start, &QPushButton::clicked, this, &LogStartDialog::OnStart);
    connect(cancel, &QPushButton::clicked, this, &LogStartDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(start);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LogStartDialog::OnStart() {
    const std::string fileName = logfile_->text().toStdString();
    const StartCheck check = CheckStart(fileName, interval_->text().toStdString());
    if (!check.message.empty()) {
        dialogs_.ShowMessage(this, QString::fromStdString(check.message), ui::Buttons::Ok, true);
        return;
    }
    // Stays in force when nothing exists at the name: there is nothing to keep, so no question is
    // asked.
    OpenMode mode = OpenMode::Overwrite;
    if (check.fileExists) {
        const ui::FileExistsAnswer answer = dialogs_.AskFileExists(this);
        if (answer == ui::FileExistsAnswer::Cancel) {
            return;
        }
        mode = answer == ui::FileExistsAnswer::Append ? OpenMode::Append : OpenMode::Overwrite;
    }
    const std::string error = log_.Start(fileName, check.interval, mode, labels_);
    // Start can fail even after the checks, for instance in a folder without write permission,
    // because CheckStart does not try to open the file.
    if (!error.empty()) {
        dialogs_.ShowMessage(this, QString::fromStdString(error), ui::Buttons::Ok, true);
        return;
    }
    accept();
}

}  // namespace logging
