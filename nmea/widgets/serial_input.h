#pragma once

#include <QSerialPort>
#include <QTimer>

#include <string>

#include "nmea/widgets/comm_input.h"

namespace nmea {

// The NMEA serial port, configured from the settings each time it opens.
//
// Received text is delivered once at least `RThreshold` bytes are waiting, or `PollInterval` ms
// after the first byte of a smaller batch arrived, so a slow trickle is never held back.
//
// A receiver that goes away while communication runs (unplugged) is reported once, and its
// port is reopened on the reconnection schedule until it is back or communication stops.
class SerialInput : public CommInput {
    Q_OBJECT

  public:
    SerialInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                QWidget* dialogParent, QObject* parent = nullptr);

    void ClosePort() override;
    bool IsOpen() const override { return port_.isOpen(); }

    // Reads every waiting byte into the assembler (and the capture buffer when it is on).
    void OnCommEvent();

    const QSerialPort& Port() const { return port_; }

  protected:
    bool Open() override;
    // One attempt to open the port of a receiver that went away.
    void Retry() override;

  private:
    bool ConfigureAndOpen();
    void OnReadyRead();
    void OnPortError(QSerialPort::SerialPortError error);
    void ReceiverGone();

    QSerialPort port_;
    QTimer pollTimer_;
    std::string device_;
    qint64 threshold_ = 1;
};

}  // namespace nmea
