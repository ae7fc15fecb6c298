/*
 * Sends NMEA lines to the one destination the settings choose: a serial port, the clients of a TCP
 * server, or UDP datagrams. Apply closes the old output, reads the target and calls Open; success
 * ends in Opened, failure in Failed, whose timer calls Open again. Lines come from the go-to
 * steering or from the assembler's repeater and meet in Send, which discards them while nothing is
 * open to take them. The target, the losses and the waiting state are mirrored in context_.output.
 */
#include "nmea/widgets/nmea_output.h"

#include <QHostInfo>
#include <QTcpSocket>

#include <algorithm>
#include <string>

#include "app/app_context.h"
#include "ui/dialog_service.h"
#include "ui/qt_text.h"

namespace nmea {
namespace {

// The kernel's share of a client's queue; the rest waits in the socket, where it is counted.
constexpr int kClientSendBuffer = 16 * 1024;

}  // namespace

NmeaOutput::NmeaOutput(app::AppContext& context, ui::DialogService& dialogs, QWidget* dialogParent,
                       QObject* parent)
    : QObject(parent), context_(context), dialogs_(dialogs), dialogParent_(dialogParent) {
    // As a member the timer is destroyed, and leaves its parent, before QObject's destructor
    // deletes the children, so it is not deleted twice.
    retryTimer_.setParent(this);  // found by its name like the other timers
    retryTimer_.setObjectName(QStringLiteral("outputretry"));
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &NmeaOutput::Open);
    connect(&server_, &QTcpServer::newConnection, this, &NmeaOutput::OnNewConnection);
    connect(&serial_, &QSerialPort::errorOccurred, this, &NmeaOutput::OnSerialError);
}

NmeaOutput::~NmeaOutput() {
    // The repeater lambda captures this, so the assembler must let go of it before the object is
    // gone.
    context_.assembler.SetRepeater(nullptr);
}

void NmeaOutput::Apply() {
    // Close also resets target_ and the status, so it has to run before the new target is read.
    Close();
    target_ = OutputTargetOf(context_.settings);
    schedule_.Connected();
    reported_ = false;
    // An empty target_ means unusable settings and is reported, while OutputKind::None is a valid
    // choice and stays silent.
    if (!target_) {
        Report(QStringLiteral("NMEA output settings not correct, please run setup"));
        return;
    }
    if (target_->kind == OutputKind::None) {
        return;
    }
    if (target_->repeat) {
        // The repeater is set before the output is open and stays through the retries, since Send
        // discards lines until there is somewhere to write. A sentence of 60 characters goes out
        // as 62 bytes, with CR and LF.
        context_.assembler.SetRepeater([this](std::string_view sentence) {
            std::string line(sentence);
            line += "\r\n";
            Send(line);
        });
    }
    Open();
}

void NmeaOutput::Open() {
    retryTimer_.stop();
    bool opened = false;
    switch (target_->kind) {
        case OutputKind::Serial:
            opened = OpenSerial();
            break;
        case OutputKind::Tcp:
            opened = server_.isListening() || server_.listen(QHostAddress::Any, target_->port);
            break;
        case OutputKind::Udp:
            udpAddress_ = QHostAddress(ui::ToQString(target_->host));
            // QHostAddress parses numeric addresses only, so a host name gives a null address
            // here. The lookup's callback then calls Opened or Failed itself; until it does, Send
            // skips the datagrams.
            if (udpAddress_.isNull()) {
                LookUpHost();
                return;
            }
            opened = true;
            break;
        case OutputKind::None:
            return;
    }
    if (!opened) {
        Failed(QStringLiteral("cannot be opened"));
        return;
    }
    Opened();
}

void NmeaOutput::Opened() {
    schedule_.Connected();
    reported_ = false;
    ShowStatus();
}

// A host name is looked up without waiting for the answer; datagrams go out once it came.
void NmeaOutput::LookUpHost() {
    const int generation = generation_;
    // With this as context, the callback is dropped if the output is destroyed first. If a lookup
    // starts at generation 4 and Close makes it 5, the late answer neither sets udpAddress_ nor
    // starts a retry.
    QHostInfo::lookupHost(ui::ToQString(target_->host), this,
                          [this, generation](const QHostInfo& found) {
                              if (generation != generation_ || !target_) {
                                  return;  // the settings changed meanwhile
                              }
                              if (found.addresses().isEmpty()) {
                                  Failed(QStringLiteral("cannot be found"));
                                  return;
                              }
                              udpAddress_ = found.addresses().constFirst();
                              Opened();
                          });
}

bool NmeaOutput::OpenSerial() {
    if (serial_.isOpen()) {
        return true;
    }
    serial_.setPortName(ui::ToQString(target_->device));
    // The chain stops at the first refused setting and leaves the port closed, which Open treats
    // like a failed open.
    return serial_.setBaudRate(target_->baudRate) && serial_.setDataBits(QSerialPort::Data8) &&
           serial_.setParity(QSerialPort::NoParity) && serial_.setStopBits(QSerialPort::OneStop) &&
           serial_.setFlowControl(QSerialPort::NoFlowControl) && serial_.open(QIODevice::WriteOnly);
}

void NmeaOutput::Close() {
    ++generation_;
    retryTimer_.stop();
    context_.assembler.SetRepeater(nullptr);
    for (QTcpSocket* client : clients_) {
        // Signals are cut first: a disconnect raised by flush or close would otherwise enter Drop,
        // which erases from clients_ while this loop walks it.
        client->disconnect(this);
        client->flush();
        client->close();
        client->deleteLater();
    }
    clients_.clear();
    server_.close();
    udp_.close();
    if (serial_.isOpen()) {
        serial_.flush();
        serial_.close();
    }
    target_.reset();
    // The whole status is replaced, so the lost and dropped counts do not carry over to the next
    // output.
    context_.output = OutputStatus{};
}

void NmeaOutput::Steer(const nav::GotoSteering& steering) {
    const SteeringFix fix = SteeringFixOf(context_.sources.InputLabel(), context_.fix,
                                          {context_.settings.CurLat, context_.settings.CurLon});
    // The feed is stepped on every update, even when the target takes no autopilot sentences; that
    // choice is made afterwards in SendToAutopilot.
    SendToAutopilot(feed_.Steer(steering, fix));
}

void NmeaOutput::SteeringEnded() {
    SendToAutopilot(feed_.End());
}

void NmeaOutput::SendToAutopilot(std::span<const std::string> sentences) {
    if (target_ && target_->autopilot) {
        for (const std::string& sentence : sentences) {
            Send(sentence);
        }
    }
}

void NmeaOutput::Send(std::string_view line) {
    if (!target_) {
        return;
    }
    const auto size = static_cast<qint64>(line.size());
    switch (target_->kind) {
        case OutputKind::Serial:
            if (!serial_.isOpen()) {
                return;
            }
            // A line the queue cannot take is skipped whole and counted, so the port does not get
            // part of a sentence.
            if (!QueueTakes(static_cast<std::size_t>(serial_.bytesToWrite()), line.size())) {
                ++context_.output.lost;
                return;
            }
            serial_.write(line.data(), size);
            return;
        case OutputKind::Tcp:
            SendToClients(line);
            return;
        case OutputKind::Udp:
            if (!udpAddress_.isNull()) {
                udp_.writeDatagram(line.data(), size, udpAddress_, target_->port);
            }
            return;
        case OutputKind::None:
            return;
    }
}

void NmeaOutput::SendToClients(std::string_view line) {
    // Drop erases from clients_, so the loop walks a copy: when the second of three clients is
    // dropped, the third still gets the line. The copied pointers stay valid because Drop deletes
    // later.
    const std::vector<QTcpSocket*> clients = clients_;
    for (QTcpSocket* client : clients) {
        if (!QueueTakes(static_cast<std::size_t>(client->bytesToWrite()), line.size())) {
            ++context_.output.dropped;
            Drop(client);
            continue;
        }
        client->write(line.data(), static_cast<qint64>(line.size()));
    }
}

void NmeaOutput::OnNewConnection() {
    // One signal may stand for several waiting clients, so the queue is emptied. Those over the
    // limit are aborted before they enter clients_.
    while (QTcpSocket* client = server_.nextPendingConnection()) {
        if (Clients() >= kMaxOutputClients) {
            client->abort();
            client->deleteLater();
            continue;
        }
        client->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, kClientSendBuffer);
        // What clients send is of no interest, but it must not pile up unread.
        connect(client, &QTcpSocket::readyRead, client, [client] { client->readAll(); });
        connect(client, &QTcpSocket::disconnected, this, [this, client] { Drop(client); });
        clients_.push_back(client);
    }
    ShowStatus();
}

void NmeaOutput::Drop(QTcpSocket* client) {
    const auto found = std::find(clients_.begin(), clients_.end(), client);
    // A client no longer in the list has already been dropped, so a second call does nothing.
    if (found == clients_.end()) {
        return;
    }
    clients_.erase(found);
    // Without this, abort would emit disconnected and come back here.
    client->disconnect(this);
    client->abort();
    client->deleteLater();
    ShowStatus();
}

void NmeaOutput::OnSerialError(QSerialPort::SerialPortError error) {
    // An adapter unplugged leaves a port whose every write fails: close it at the first report.
    const bool gone = error == QSerialPort::ResourceError || error == QSerialPort::WriteError;
    // The isOpen test leaves out errors raised while opening, which Open itself passes to Failed.
    if (gone && serial_.isOpen() && target_ && target_->kind == OutputKind::Serial) {
        serial_.close();
        Failed(QStringLiteral("is gone"));
    }
}

void NmeaOutput::Failed(const QString& what) {
    // The timer starts before ShowStatus, which reads its activity as the waiting flag. Callers
    // make sure target_ is set.
    retryTimer_.start(schedule_.NextDelay());
    ShowStatus();
    // Five failed attempts in a row give one message; the next comes only after an Opened or Apply
    // has cleared the flag.
    if (!reported_) {
        reported_ = true;
        Report(QStringLiteral("NMEA output to %1 %2; it is tried again until it works")
                   .arg(ui::ToQString(DescribeOutput(*target_)), what));
    }
}

// The message waits for the event loop: a modal box inside a port's or a socket's own
// notification would run the event loop from within it.
void NmeaOutput::Report(const QString& message) {
    QTimer::singleShot(0, this, [this, message] {
        dialogs_.ShowMessage(dialogParent_, message, ui::Buttons::Ok, true);
    });
}

void NmeaOutput::ShowStatus() {
    OutputStatus& status = context_.output;
    // Only these three fields are refreshed; the loss counts are kept where the losses happen.
    status.target = target_ ? DescribeOutput(*target_) : std::string();
    status.waiting = retryTimer_.isActive();
    status.clients = Clients();
}

}  // namespace nmea
