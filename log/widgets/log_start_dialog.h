#pragma once

#include <QDialog>

class QLineEdit;

namespace logging {
class PositionLog;
}
namespace nmea {
struct LiveLabels;
}
namespace ui {
class DialogService;
}

namespace logging {

// gpslog, "GPS-log", modal: the log file's name and the minutes between entries. "&Ok" starts
// logging after the checks ("No filename", "No interval") and, for a file that exists, the
// "File already exists" question (append, overwrite or go back to the dialog); a file that
// cannot be opened is reported with the system's reason and the dialog stays open. The dialog
// is accepted once logging runs; "&Cancel" changes nothing.
class LogStartDialog : public QDialog {
    Q_OBJECT

  public:
    LogStartDialog(PositionLog& log, nmea::LiveLabels& labels, ui::DialogService& dialogs,
                   QWidget* parent = nullptr);

  private:
    void OnStart();

    PositionLog& log_;
    nmea::LiveLabels& labels_;
    ui::DialogService& dialogs_;
    QLineEdit* logfile_;
    QLineEdit* interval_;
};

}  // namespace logging
