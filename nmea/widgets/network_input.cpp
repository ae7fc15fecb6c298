/*
 * Feeds the assembler from a TCP, gpsd or UDP source and keeps trying while communication runs.
 * Open only checks the settings and queues Connect; success ends in OnConnected, while an error, a
 * disconnection or a failed bind ends in Failed, which plans the retry that calls Connect again.
 * The retrying_ flag is shared by these paths: while it is set, Failed does nothing, so deliberate
 * closing and repeated signals start no retry.
 */
#include "nmea/widgets/network_input.h"

#include <QByteArray>
#include <QNetworkDatagram>
#include <QString>

#include <string>
#include <string_view>

#include "nmea/fix_watch.h"

namespace nmea {

namespace {

std::string_view View(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

NetworkInput::NetworkInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                           QWidget* dialogParent, QObject* parent)
    : CommInput(context, dialogs, rectimer, dialogParent, parent) {
    // The socket's own buffer holds no more than the assembly would keep.
    tcp_.setReadBufferSize(static_cast<qint64>(SentenceAssembler::kMaxWaiting));
    connect(&tcp_, &QTcpSocket::connected, this, &NetworkInput::OnConnected);
    connect(&tcp_, &QTcpSocket::readyRead, this, &NetworkInput::OnTcpReadyRead);
    connect(&tcp_, &QTcpSocket::disconnected, this, &NetworkInput::Failed);
    connect(&tcp_, &QTcpSocket::errorOccurred, this, &NetworkInput::Failed);
    connect(&udp_, &QUdpSocket::readyRead, this, &NetworkInput::OnUdpReadyRead);
}

bool NetworkInput::Open() {
    ClosePort();
    source_ = CommSourceOf(context_.settings);
    if (!source_ || !IsNetwork(source_->kind)) {
        return false;
    }
    // Set after ClosePort, which switches it off while communication is not yet running.
    context_.assembler.SetLineFeedEnds(true);
    // The connection itself is made once the start has been reported, so that a failure is
    // already retried as part of running communication.
    QTimer::singleShot(0, this, [this] {
        // By the time the event loop gets here, communication may have been stopped or an attempt
        // already planned.
        if (Communicating() && !IsOpen() && !RetryTimer().isActive()) {
            Connect();
        }
    });
    return true;
}

void NetworkInput::Connect() {
    if (!source_ || !Communicating()) {
        return;
    }
    RetryTimer().stop();  // an attempt now replaces the one planned
    retrying_ = true;     // dropping what is left of the last attempt is no failure
    tcp_.abort();
    udp_.close();
    retrying_ = false;
    relay_.Reset();
    if (source_->kind == CommSourceKind::Udp) {
        if (udp_.bind(QHostAddress::AnyIPv4, source_->port,
                      QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
            // A bind completes at once without a connected signal, so its outcome is reported
            // here; TCP reports later through its signals.
            OnConnected();
        } else {
            Failed();
        }
        return;
    }
    tcp_.connectToHost(QString::fromStdString(source_->host), source_->port);
}

void NetworkInput::OnConnected() {
    Reconnected();
    if (source_ && source_->kind == CommSourceKind::Gpsd) {
        tcp_.write(kGpsdWatch.data(), static_cast<qint64>(kGpsdWatch.size()));
    }
}

void NetworkInput::OnTcpReadyRead() {
    const QByteArray data = tcp_.readAll();
    if (source_ && source_->kind == CommSourceKind::Gpsd) {
        std::string nmea;
        relay_.Take(View(data), nmea);
        Deliver(nmea);
    } else {
        Deliver(View(data));
    }
}

void NetworkInput::OnUdpReadyRead() {
    // One readyRead can stand for several datagrams, so the queue is read until empty.
    while (udp_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udp_.receiveDatagram();
        Deliver(View(datagram.data()));
    }
}

void NetworkInput::Failed() {
    if (!Communicating() || !source_ || retrying_) {
        return;
    }
    // Stays set until Connect or ClosePort clears it, so the second signal of one failure draws no
    // further delay from the schedule.
    retrying_ = true;
    RetryLater(DescribeSource(*source_));
}

void NetworkInput::ClosePort() {
    // Closing is no failure to retry.
    retrying_ = true;
    tcp_.abort();
    udp_.close();
    retrying_ = false;
    if (!Communicating()) {
        context_.assembler.SetLineFeedEnds(false);
    }
}

bool NetworkInput::IsOpen() const {
    // A TCP socket still connecting does not count as open.
    return tcp_.state() == QAbstractSocket::ConnectedState ||
           udp_.state() == QAbstractSocket::BoundState;
}

}  // namespace nmea
