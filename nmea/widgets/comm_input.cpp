#include "nmea/widgets/comm_input.h"

#include <QString>

namespace nmea {

CommInput::CommInput(app::AppContext& context, ui::DialogService& dialogs, QTimer& rectimer,
                     QWidget* dialogParent, QObject* parent)
    : QObject(parent),
      context_(context),
      dialogs_(dialogs),
      dialogParent_(dialogParent),
      rectimer_(rectimer) {}

bool CommInput::StartCommunication() {
    context_.counters = SentenceCounters{};
    context_.assembler.Reset();
    rectimer_.start();
    if (!Open()) {
        FailStart();
        return false;
    }
    context_.fix.Started(WallClock::now());
    context_.sources.Start(InputSource::Serial);
    return true;
}

void CommInput::FailStart() {
    ClosePort();
    dialogs_.ShowMessage(dialogParent_,
                         QStringLiteral("Comm settings not correct, please run setup"),
                         ui::Buttons::Ok, true);
    rectimer_.stop();
}

void CommInput::StopCommunication() {
    context_.nav.SpeedKnots = 0.0f;
    context_.fix.Stopped();
    context_.sources.Stop(InputSource::Serial);
    ClosePort();
    rectimer_.stop();
}

void CommInput::Deliver(std::string_view text) {
    if (text.empty()) {
        return;
    }
    context_.assembler.Append(text);
    if (context_.CaptureOn) {
        context_.CaptureBuffer.append(text);
    }
}

}  // namespace nmea
