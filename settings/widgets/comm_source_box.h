#pragma once

#include <QGroupBox>

#include "settings/setup_entries.h"

class QComboBox;
class QLineEdit;

namespace settings {

// The setup dialog's choice of where communication reads from: "Serial port" (the port options
// above), "TCP client" (host and port), "UDP listener" (port) or "gpsd" (host and port). The
// port box shows the usual port of the source when the settings name none, and follows the
// choice while it holds a usual port.
class CommSourceBox : public QGroupBox {
    Q_OBJECT

  public:
    explicit CommSourceBox(QWidget* parent = nullptr);

    void Fill(const SetupEntries& entries);
    void WriteTo(SetupEntries& entries) const;

  private:
    void OnChosen(int index);

    QComboBox* source_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    int shown_ = 0;  // the source the port box was last filled for
};

}  // namespace settings
