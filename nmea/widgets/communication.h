#pragma once

#include <QObject>

#include "nmea/widgets/network_input.h"
#include "nmea/widgets/serial_input.h"

namespace nmea {

// "Start communication" and "Stop communication": the serial port, or the network source the
// settings choose. Settings that cannot work (an unknown source, an empty host, a port outside
// 1 to 65535) fail the start as a port that cannot be opened does.
class Communication : public QObject {
    Q_OBJECT

  public:
    Communication(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                  QWidget* dialogParent, QObject* parent = nullptr);

    bool StartCommunication();
    void StopCommunication();
    // Closes whichever source is open (program exit).
    void ClosePort();
    bool IsOpen() const { return serial_->IsOpen() || network_->IsOpen(); }

    SerialInput& Serial() const { return *serial_; }
    NetworkInput& Network() const { return *network_; }

  private:
    CommInput& Chosen() const;

    const settings::AppSettings& settings_;
    SerialInput* serial_;
    NetworkInput* network_;
    CommInput* running_ = nullptr;
};

}  // namespace nmea
