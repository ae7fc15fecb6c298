#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSerialPort>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nav/goto.h"
#include "nmea/autopilot.h"
#include "nmea/output_target.h"
#include "nmea/reconnect_schedule.h"

class QTcpSocket;
class QWidget;

namespace app {
class AppContext;
}
namespace ui {
class DialogService;
}

namespace nmea {

// The boat's NMEA hub: what the settings' "Output" chooses (a serial port, a TCP server that
// listens on all interfaces, or UDP datagrams) gets the autopilot sentences while the go-to
// window steers and, with "Repeat input", every sentence the input sources deliver. A TCP client
// whose queue overflows because it does not read is dropped; a serial output that cannot be
// opened, or goes away, is reported once and tried again on the reconnection schedule. Nothing
// here waits for a peer.
class NmeaOutput : public QObject {
    Q_OBJECT

  public:
    // `context` and `dialogs` must outlive the output; `dialogParent` owns its messages.
    NmeaOutput(app::AppContext& context, ui::DialogService& dialogs, QWidget* dialogParent,
               QObject* parent = nullptr);
    ~NmeaOutput() override;

    // Opens what the settings choose, after closing what ran before (start-up and the setup
    // dialog's "&Ok"). Settings that cannot work are reported.
    void Apply();
    // Sends what is queued and closes (program exit).
    void Close();

    // The go-to window's update, and its end: one last set with status "V".
    void Steer(const nav::GotoSteering& steering);
    void SteeringEnded();

    const std::optional<OutputTarget>& Target() const { return target_; }
    int Clients() const { return static_cast<int>(clients_.size()); }
    // The port the TCP server listens on; 0 while it does not.
    quint16 ServerPort() const { return server_.serverPort(); }
    QTimer& RetryTimer() { return retryTimer_; }

  private:
    void Open();
    void Opened();
    void LookUpHost();
    bool OpenSerial();
    void Send(std::string_view line);
    // The steering sentences, where the settings send them to the autopilot.
    void SendToAutopilot(std::span<const std::string> sentences);
    void SendToClients(std::string_view line);
    void OnNewConnection();
    void Drop(QTcpSocket* client);
    void OnSerialError(QSerialPort::SerialPortError error);
    void Failed(const QString& what);
    void Report(const QString& message);
    void ShowStatus();

    app::AppContext& context_;
    ui::DialogService& dialogs_;
    QWidget* dialogParent_;
    std::optional<OutputTarget> target_;
    AutopilotFeed feed_;

    QTcpServer server_;
    std::vector<QTcpSocket*> clients_;
    QUdpSocket udp_;
    QHostAddress udpAddress_;
    QSerialPort serial_;

    QTimer retryTimer_;
    ReconnectSchedule schedule_;
    bool reported_ = false;  // the failure since the output last opened has been told
    int generation_ = 0;     // grows with every close, so a late host lookup is ignored
};

}  // namespace nmea
