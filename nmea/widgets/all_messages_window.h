#pragma once

#include <QTimer>
#include <QWidget>

#include <string>

#include "nmea/message_capture.h"
#include "nmea/output_target.h"
#include "ui/child_window.h"

class QLabel;
class QResizeEvent;

namespace nmea {

// "GPS-NMEA messages" (gpsmess): the raw sentences as they arrive on the serial port, newest at
// the bottom, on a white area (Picture1) that fills the window. While it is open the serial
// input copies everything it receives to the capture buffer; Timer1 takes that copy once a
// second and cuts it into sentences with an assembly of the window's own. While an NMEA output
// runs, a line below the area (outputstatus) says where it goes and, for the TCP server, how
// many clients it has.
class AllMessagesWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    // CaptureOn and CaptureBuffer of the serial input, and the NMEA output's status; they must
    // outlive the window.
    AllMessagesWindow(bool& captureOn, std::string& captureBuffer, const OutputStatus& output,
                      QWidget* parent = nullptr);

    // Timer1's tick: the captured text into lines.
    void Tick();

    const MessageCapture& Capture() const { return capture_; }

    // Room for a sentence of 82 characters across and 16 lines.
    QSize sizeHint() const override;

  protected:
    void OnOpened() override;
    void OnClosing() override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    class Picture;

    bool& captureOn_;
    std::string& captureBuffer_;
    void ShowOutputStatus();
    void PlaceAreas();

    const OutputStatus& output_;
    MessageCapture capture_;
    Picture* picture1_ = nullptr;
    QLabel* outputStatus_ = nullptr;
    QTimer timer1_;
};

}  // namespace nmea
