#pragma once

#include <QObject>
#include <QTimer>

#include <string>
#include <string_view>

#include "app/app_context.h"
#include "nmea/reconnect_schedule.h"
#include "ui/dialog_service.h"

class QWidget;

namespace nmea {

// What every communication source shares: "Start communication" sets the counters to 0,
// empties the sentence buffer, runs rectimer and opens the source; received text goes to the
// context's assembler (and to the capture buffer while the all-messages window wants a copy);
// "Stop communication" closes the source. Both are reported to the context's input sources,
// which set the menu and the live panel, and to its fix watch.
class CommInput : public QObject {
    Q_OBJECT

  public:
    // `rectimer` is the main window's assembly timer, which starting and stopping switch;
    // `dialogParent` owns the messages.
    CommInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
              QWidget* dialogParent, QObject* parent = nullptr);

    // Whether the source opened. On failure the user has seen "Comm settings not correct,
    // please run setup", the source is closed, rectimer stopped and the sources are as they were.
    bool StartCommunication();
    void StopCommunication();
    // Closes the source if it is open and nothing else (program exit).
    virtual void ClosePort() = 0;
    virtual bool IsOpen() const = 0;

    // Runs the next attempt after a failure; stopped with communication.
    QTimer& RetryTimer() { return retryTimer_; }

  protected:
    // Opens the source from the settings; false when they cannot work.
    virtual bool Open() = 0;
    // Received text: into CommBuffer, and a copy for the all-messages window while it wants one.
    void Deliver(std::string_view text);
    bool Communicating() const { return context_.sources.Runs(InputSource::Serial); }

    // The source `what` failed or went away: the retry timer runs the next attempt on the
    // reconnection schedule, and the fix watch says meanwhile what is awaited.
    void RetryLater(const std::string& what);
    // An attempt succeeded: the next failure waits the shortest delay again.
    void Reconnected();
    // The retry timer's work.
    virtual void Retry() = 0;

    app::AppContext& context_;
    ui::DialogService& dialogs_;
    QWidget* dialogParent_;

  private:
    void FailStart();

    QTimer& rectimer_;
    QTimer retryTimer_;
    ReconnectSchedule schedule_;
};

}  // namespace nmea
