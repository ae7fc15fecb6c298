#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "nav/change_observers.h"
#include "nmea/live_labels.h"

// Which input sources run, and so what the live panel's `inputlab` says. The one place that
// writes `inputlab`: the serial port, the test-file replay and the simulator report their start
// and stop here, and the menu, the start-up and the windows read it.
namespace nmea {

enum class InputSource {
    Serial,     // the serial port is read
    Replay,     // a test file is fed into the sentence buffer
    Simulator,  // the simulator window is open (its vessel moves once StartSimulation ran)
    Recording,  // sentences are written to the test file
};

// The sources that run now.
struct RunningSources {
    bool communication = false;
    bool recording = false;
    bool replay = false;
    bool simulator = false;  // the window is open

    bool operator==(const RunningSources&) const = default;
};

class InputSourceRecord {
  public:
    // `labels` must outlive the record.
    explicit InputSourceRecord(LiveLabels& labels) : labels_(labels) {}
    InputSourceRecord(const InputSourceRecord&) = delete;
    InputSourceRecord& operator=(const InputSourceRecord&) = delete;

    const RunningSources& Running() const { return running_; }
    bool Runs(InputSource source) const;

    // A source started: the serial port and the replay name themselves in `inputlab` at once,
    // the simulator only from StartSimulation. Starting a running source changes nothing.
    void Start(InputSource source);
    // "&Start" in the simulator window: its vessel moves and `inputlab` says "Simul".
    void StartSimulation();
    // A source stopped. For the serial port, the replay and the simulator the seven fields of
    // the live fix are cleared, and `inputlab` names the source still running, if any (the
    // next sentence or tick of that source fills the rest again). Stopping a source that does
    // not run changes nothing.
    void Stop(InputSource source);

    // "GPS", "Test", "Simul" or empty: the last started source that still feeds the fix.
    std::string_view InputLabel() const;

    // How many times a source that feeds the fix has started (the serial port, a replay, the
    // simulator's "&Start"): where it changes, the input restarted.
    std::uint64_t FeedStarts() const { return feedStarts_; }

    // Told after every start and stop.
    nav::ChangeObservers& Changes() const { return changes_; }

  private:
    bool& Flag(InputSource source);

    LiveLabels& labels_;
    RunningSources running_;
    std::vector<InputSource> feeding_;  // the sources that feed the fix, oldest first
    std::uint64_t feedStarts_ = 0;
    mutable nav::ChangeObservers changes_;
};

}  // namespace nmea
