#pragma once

#include <QDialog>

class QLineEdit;

namespace logging {

class PositionLog;

// gpsltext, "GPS-log entry", modal: "&Ok" has the log write an entry at its next tick with the
// typed remark (possibly empty); "&Cancel" changes nothing.
class LogEntryDialog : public QDialog {
    Q_OBJECT

  public:
    explicit LogEntryDialog(PositionLog& log, QWidget* parent = nullptr);

  private:
    void OnOk();

    PositionLog& log_;
    QLineEdit* ltext_;
};

}  // namespace logging
