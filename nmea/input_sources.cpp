/*
 * Tracks which sources run and derives the panel's inputlab from them. Start, StartSimulation and
 * Stop keep a flag per source and an ordered list of those that feed the fix, whose last entry
 * names the label.
 */
#include "nmea/input_sources.h"

#include <algorithm>

namespace nmea {
namespace {

std::string_view LabelOf(InputSource source) {
    switch (source) {
        case InputSource::Serial:
            return "GPS";
        case InputSource::Replay:
            return "Test";
        case InputSource::Simulator:
            return "Simul";
        case InputSource::Recording:
            break;
    }
    return {};
}

// The flag of `source` in `running`, const or not.
template <typename Sources>
auto& FlagOf(Sources& running, InputSource source) {
    switch (source) {
        case InputSource::Serial:
            return running.communication;
        case InputSource::Replay:
            return running.replay;
        case InputSource::Simulator:
            return running.simulator;
        case InputSource::Recording:
            break;
    }
    return running.recording;
}

}  // namespace

bool InputSourceRecord::Runs(InputSource source) const {
    return FlagOf(running_, source);
}

bool& InputSourceRecord::Flag(InputSource source) {
    return FlagOf(running_, source);
}

void InputSourceRecord::Start(InputSource source) {
    bool& flag = Flag(source);
    if (flag) {
        return;
    }
    flag = true;
    // An open simulator window does not feed the fix yet and a recording never does, so neither
    // touches the list or the label.
    if (source == InputSource::Serial || source == InputSource::Replay) {
        feeding_.push_back(source);
        ++feedStarts_;
        labels_.inputlab = InputLabel();
    }
    changes_.Notify();
}

void InputSourceRecord::StartSimulation() {
    // Does nothing when the window is already open; otherwise observers are told here and again at
    // the end.
    Start(InputSource::Simulator);
    // Moves a simulator already listed to the end: {Simulator, Replay} becomes {Replay,
    // Simulator}, and the label goes from "Test" to "Simul".
    std::erase(feeding_, InputSource::Simulator);
    feeding_.push_back(InputSource::Simulator);
    ++feedStarts_;
    labels_.inputlab = InputLabel();
    changes_.Notify();
}

void InputSourceRecord::Stop(InputSource source) {
    bool& flag = Flag(source);
    if (!flag) {
        return;
    }
    flag = false;
    if (source != InputSource::Recording) {
        std::erase(feeding_, source);
        // ClearFix empties inputlab too, so the label has to be set after it. With Serial and then
        // Replay started, stopping Replay brings back "GPS".
        labels_.ClearFix();
        labels_.inputlab = InputLabel();
    }
    changes_.Notify();
}

std::string_view InputSourceRecord::InputLabel() const {
    return feeding_.empty() ? std::string_view{} : LabelOf(feeding_.back());
}

}  // namespace nmea
