#pragma once

#include <QGroupBox>

#include "settings/setup_entries.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace settings {

// The setup dialog's "Output" frame: where the NMEA output goes ("None", "Serial port" with its
// device and speed, "TCP server" with its port, "UDP" with host and port) and what it sends
// ("Autopilot sentences", "Repeat input"). The port box shows 10110 when the settings name no
// port, and that port is stored as none.
class OutputBox : public QGroupBox {
    Q_OBJECT

  public:
    explicit OutputBox(QWidget* parent = nullptr);

    void Fill(const SetupEntries& entries);
    void WriteTo(SetupEntries& entries) const;

  private:
    void OnChosen(int index);

    QComboBox* to_ = nullptr;
    QComboBox* device_ = nullptr;
    QComboBox* baudrate_ = nullptr;
    QLineEdit* host_ = nullptr;
    QLineEdit* port_ = nullptr;
    QCheckBox* autopilot_ = nullptr;
    QCheckBox* repeat_ = nullptr;
};

}  // namespace settings
