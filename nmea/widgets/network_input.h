#pragma once

#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>

#include <optional>

#include "nmea/comm_source.h"
#include "nmea/gpsd_relay.h"
#include "nmea/widgets/comm_input.h"

namespace nmea {

// NMEA from the boat's network: a TCP client of a gateway, a UDP listener for a gateway's
// broadcasts, or a client of gpsd, which is asked to relay the receiver's sentences. A line
// feed ends a sentence as a carriage return does. A connection that cannot be made or drops
// (or a UDP port that cannot be bound) is tried again on the reconnection schedule while
// communication runs; the fix watch says meanwhile that the source is waiting.
class NetworkInput : public CommInput {
    Q_OBJECT

  public:
    NetworkInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                 QWidget* dialogParent, QObject* parent = nullptr);

    void ClosePort() override;
    // Connected (TCP, gpsd) or bound (UDP).
    bool IsOpen() const override;

    const std::optional<CommSource>& Source() const { return source_; }

  protected:
    bool Open() override;
    void Retry() override { Connect(); }

  private:
    void Connect();
    void OnConnected();
    void OnTcpReadyRead();
    void OnUdpReadyRead();
    void Failed();

    QTcpSocket tcp_;
    QUdpSocket udp_;
    GpsdRelay relay_;
    std::optional<CommSource> source_;
    bool retrying_ = false;  // guards against the error and the disconnection of one failure
};

}  // namespace nmea
