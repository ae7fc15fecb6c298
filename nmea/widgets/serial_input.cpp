#include "nmea/widgets/serial_input.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <optional>
#include <string_view>

#include "nmea/fix_watch.h"

#include "nmea/serial_settings.h"
#include "settings/port_devices.h"

namespace nmea {

namespace {

QSerialPort::Parity ToQt(Parity parity) {
    switch (parity) {
        case Parity::Even:
            return QSerialPort::EvenParity;
        case Parity::Odd:
            return QSerialPort::OddParity;
        case Parity::Mark:
            return QSerialPort::MarkParity;
        case Parity::Space:
            return QSerialPort::SpaceParity;
        case Parity::None:
            break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits ToQt(StopBits stopBits) {
    switch (stopBits) {
        case StopBits::OneAndHalf:
            return QSerialPort::OneAndHalfStop;
        case StopBits::Two:
            return QSerialPort::TwoStop;
        case StopBits::One:
            break;
    }
    return QSerialPort::OneStop;
}

QSerialPort::FlowControl ToQt(Handshaking handshaking) {
    switch (handshaking) {
        case Handshaking::XonXoff:
            return QSerialPort::SoftwareControl;
        case Handshaking::RtsCts:
            return QSerialPort::HardwareControl;
        case Handshaking::None:
            break;
    }
    return QSerialPort::NoFlowControl;
}

}  // namespace

SerialInput::SerialInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                         QWidget* dialogParent, QObject* parent)
    : CommInput(context, dialogs, rectimer, dialogParent, parent) {
    pollTimer_.setSingleShot(true);  // its interval is set each time the port is opened
    connect(&port_, &QSerialPort::readyRead, this, &SerialInput::OnReadyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialInput::OnPortError);
    connect(&pollTimer_, &QTimer::timeout, this, [this] {
        if (port_.isOpen() && port_.bytesAvailable() > 0) {
            OnCommEvent();
        }
    });
}

bool SerialInput::Open() {
    context_.assembler.SetLineFeedEnds(false);
    return ConfigureAndOpen();
}

bool SerialInput::ConfigureAndOpen() {
    ClosePort();
    const settings::AppSettings& s = context_.settings;

    const std::optional<LineSettings> line = ParseLineSettings(SettingsText(s));
    if (!line || !port_.setBaudRate(line->BaudRate) || !port_.setParity(ToQt(line->Parity)) ||
        !port_.setDataBits(static_cast<QSerialPort::DataBits>(line->DataBits)) ||
        !port_.setStopBits(ToQt(line->StopBits))) {
        return false;
    }

    // The driver's polling interval becomes the longest a small batch waits for delivery.
    pollTimer_.setInterval(std::max<int>(1, s.PollInterval));

    const std::optional<int> portNumber = PortNumber(s.Port);
    if (!portNumber) {
        return false;
    }
    device_ = settings::PortDevice(s, *portNumber);
    if (device_.empty()) {
        return false;
    }
    port_.setPortName(QString::fromStdString(device_));

    const std::optional<Handshaking> handshaking = HandshakingFromCode(s.Handshake);
    if (!handshaking || !port_.setFlowControl(ToQt(*handshaking)) || s.Buffer <= 0) {
        return false;
    }
    port_.setReadBufferSize(s.Buffer);
    // A threshold of 0 would mean no notification at all, so nothing would ever be read.
    threshold_ = std::max<qint64>(1, s.RThreshold);

    return port_.open(QIODevice::ReadOnly);
}

void SerialInput::ClosePort() {
    pollTimer_.stop();
    if (port_.isOpen()) {
        port_.close();
    }
}

void SerialInput::OnReadyRead() {
    if (port_.bytesAvailable() >= threshold_) {
        pollTimer_.stop();
        OnCommEvent();
    } else if (!pollTimer_.isActive()) {
        pollTimer_.start();
    }
}

void SerialInput::OnCommEvent() {
    const QByteArray data = port_.readAll();
    Deliver(std::string_view(data.constData(), static_cast<std::size_t>(data.size())));
}

void SerialInput::OnPortError(QSerialPort::SerialPortError error) {
    // A receiver unplugged (or the far end of a pseudo-terminal closed) leaves a port whose every
    // read fails, reported again and again: close it at the first report.
    const bool deviceGone = error == QSerialPort::ResourceError || error == QSerialPort::ReadError;
    if (deviceGone && port_.isOpen() && Communicating()) {
        ReceiverGone();
    }
}

void SerialInput::ReceiverGone() {
    ClosePort();
    RetryLater("serial port " + device_);
    // The message waits for the port's notification to return: a modal box inside it would
    // run the event loop from within the port's own error handling.
    const QString message =
        QStringLiteral("GPS receiver on %1 is gone; it is reopened when it returns")
            .arg(QString::fromStdString(device_));
    QTimer::singleShot(0, this, [this, message] {
        dialogs_.ShowMessage(dialogParent_, message, ui::Buttons::Ok, true);
    });
}

void SerialInput::Retry() {
    if (ConfigureAndOpen()) {
        Reconnected();
    } else {
        RetryLater("serial port " + device_);
    }
}

}  // namespace nmea
