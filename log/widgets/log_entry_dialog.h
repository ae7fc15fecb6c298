#pragma once

#include <QDialog>

class QLineEdit;

namespace nmea {
struct LiveLabels;
}
namespace ui {
class DialogService;
}

namespace logging {

class PositionLog;

// gpsltext, "GPS-log entry", modal: "&Ok" has the log write an entry at its next tick with the
// typed remark (possibly empty); "&Cancel" changes nothing. When the entry cannot be written (no
// input source runs), "&Ok" says why and the dialog stays open with the typed text.
class LogEntryDialog : public QDialog {
    Q_OBJECT

  public:
    LogEntryDialog(PositionLog& log, const nmea::LiveLabels& labels, ui::DialogService& dialogs,
                   QWidget* parent = nullptr);

  private:
    void OnOk();

    PositionLog& log_;
    const nmea::LiveLabels& labels_;
    ui::DialogService& dialogs_;
    QLineEdit* ltext_;
};

}  // namespace logging
