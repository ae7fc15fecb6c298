/*
 * Carries out the start, stop and retry steps that the communication sources share, leaving Open,
 * ClosePort and Retry to the derived class. A start resets counters and assembler, then opens the
 * source; a later failure goes through RetryLater, the one-shot timer and Retry until Reconnected
 * ends the cycle. Received text enters through Deliver.
 */
#include "nmea/widgets/comm_input.h"

#include <QString>

namespace nmea {

CommInput::CommInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                     QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      context_(context),
      dialogs_(dialogs),
      dialogParent_(dialogParent),
      rectimer_(rectimer) {
    retryTimer_.setParent(this);  // found by its name like the other timers
    retryTimer_.setObjectName(QStringLiteral("retrytimer"));
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, [this] {
        if (Communicating()) {
            Retry();
        }
    });
}

bool CommInput::StartCommunication() {
    context_.counters = SentenceCounters{};
    context_.decoders.InputStarted();
    context_.assembler.Reset();
    rectimer_.start();
    schedule_.Connected();
    if (!Open()) {
        FailStart();
        return false;
    }
    context_.fix.Started(WallClock::now());
    // From here Communicating() holds, so this comes only after Open has succeeded; a failed start
    // does not count as running.
    context_.sources.Start(InputSource::Serial);
    return true;
}

void CommInput::FailStart() {
    ClosePort();
    retryTimer_.stop();
    dialogs_.ShowMessage(dialogParent_,
                         QStringLiteral("Comm settings not correct, please run setup"),
                         ui::Buttons::Ok, true);
    rectimer_.stop();
}

void CommInput::StopCommunication() {
    context_.nav.SpeedKnots = 0.0f;
    context_.fix.Stopped();
    // Ended before ClosePort, because NetworkInput::ClosePort takes back the line feed rule only
    // when Communicating() is false.
    context_.sources.Stop(InputSource::Serial);
    ClosePort();
    retryTimer_.stop();
    rectimer_.stop();
}

void CommInput::RetryLater(const std::string& what) {
    // Drawn once, so the timer and the announced time of the next attempt agree.
    const std::chrono::seconds delay = schedule_.NextDelay();
    retryTimer_.start(delay);
    context_.fix.Waiting(what, WallClock::now() + delay);
}

void CommInput::Reconnected() {
    retryTimer_.stop();
    schedule_.Connected();
    context_.fix.Connected();
}

void CommInput::Deliver(std::string_view text) {
    if (text.empty()) {
        return;
    }
    context_.assembler.Append(text);
    if (context_.CaptureOn) {
        AppendWithin(context_.CaptureBuffer, text, SentenceAssembler::kMaxWaiting);
    }
}

}  // namespace nmea
