#pragma once

#include <QObject>
#include <QSerialPort>
#include <QTimer>

#include "app/app_context.h"
#include "ui/dialog_service.h"

class QWidget;

namespace nmea {

// The NMEA port: "Start communication" configures it from the settings and opens it, received
// text goes to the context's assembler (and to the capture buffer while the all-messages window
// wants a copy), "Stop communication" closes it. Both are reported to the context's input
// sources, which set the menu and the live panel.
//
// Received text is delivered once at least `RThreshold` bytes are waiting, or `PollInterval` ms
// after the first byte of a smaller batch arrived, so a slow trickle is never held back.
class SerialInput : public QObject {
    Q_OBJECT

  public:
    // `rectimer` is the main window's assembly timer, which starting and stopping switch;
    // `dialogParent` owns the failure message.
    SerialInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                QWidget* dialogParent, QObject* parent = nullptr);

    // Whether the port opened. On failure the user has seen "Comm settings not correct, please
    // run setup", the port is closed, rectimer stopped and the sources are as they were.
    bool StartCommunication();
    void StopCommunication();
    // Closes the port if it is open and nothing else (program exit).
    void ClosePort();
    bool IsOpen() const { return port_.isOpen(); }

    // Reads every waiting byte into the assembler (and the capture buffer when it is on).
    void OnCommEvent();

    const QSerialPort& Port() const { return port_; }

  private:
    bool ConfigureAndOpen();
    void FailStart();
    void OnReadyRead();
    void OnPortError(QSerialPort::SerialPortError error);

    app::AppContext& context_;
    ui::DialogService& dialogs_;
    QTimer& rectimer_;
    QWidget* dialogParent_;
    QSerialPort port_;
    QTimer pollTimer_;
    qint64 threshold_ = 1;
};

}  // namespace nmea
