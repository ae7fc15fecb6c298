/*
 * Plays start and stop sequences through the record of running input sources and checks which one
 * names the panel. The table lists steps with the label expected after each; the test loop carries
 * them out on a fresh record and compares the label, the fix fields and, at the end, the set of
 * running sources. A source that stops hands the name back to one still running, or leaves it
 * empty. Recording runs beside the others and never takes the name.
 */
#include "nmea/input_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nmea::InputSource;

// One step of a sequence: a source starts, the simulation starts, or a source stops; then what
// `inputlab` says and whether the fix fields were cleared by that step.
struct Step {
    enum Kind { Start, Simulate, Stop };
    Kind kind;
    // Not read for a Simulate step, since StartSimulation takes no source.
    InputSource source;
    std::string inputlab;
    bool fixCleared;
};

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    nmea::RunningSources after;
};

// These constants must stand above the table: objects at namespace scope in one source file are
// initialised in order of definition, and the table copies them.
const Step StartSerial{Step::Start, InputSource::Serial, "GPS", false};
const Step StopSerial{Step::Stop, InputSource::Serial, "", true};
const Step StartReplay{Step::Start, InputSource::Replay, "Test", false};
const Step StopReplay{Step::Stop, InputSource::Replay, "", true};
const Step OpenSimulator{Step::Start, InputSource::Simulator, "", false};
const Step CloseSimulator{Step::Stop, InputSource::Simulator, "", true};

// Works on a copy, so the shared constants keep their own label. It is for steps whose outcome
// depends on what else is running.
Step With(Step step, std::string inputlab) {
    step.inputlab = std::move(inputlab);
    return step;
}

// Opening the simulator names nothing; the label becomes "Simul" only when the simulation starts.
// Stopping a running source other than the recording clears the fix fields, even if another source
// goes on: when serial stops beside the simulator, the label stays "Simul" but latitude and speed
// are emptied. Stopping a source that does not run clears nothing.
const std::vector<SequenceCase> sequences{
    {"serial alone", {StartSerial, StopSerial}, {}},
    {"replay alone", {StartReplay, StopReplay}, {}},
    {"simulator opened and closed without a start", {OpenSimulator, CloseSimulator}, {}},
    {"simulator run",
     {OpenSimulator, {Step::Simulate, InputSource::Simulator, "Simul", false}, CloseSimulator},
     {}},
    {"recording names no source and clears nothing",
     {{Step::Start, InputSource::Recording, "", false},
      {Step::Stop, InputSource::Recording, "", false}},
     {}},
    {"recording across a serial session",
     {{Step::Start, InputSource::Recording, "", false}, StartSerial, StopSerial},
     {.recording = true}},
    {"serial stopped while the simulator runs: the simulator keeps the panel",
     {StartSerial,
      With(OpenSimulator, "GPS"),
      {Step::Simulate, InputSource::Simulator, "Simul", false},
      With(StopSerial, "Simul")},
     {.simulator = true}},
    {"simulator closed while the serial port is read: the receiver gets the panel back",
     {StartSerial,
      With(OpenSimulator, "GPS"),
      {Step::Simulate, InputSource::Simulator, "Simul", false},
      With(CloseSimulator, "GPS")},
     {.communication = true}},
    {"serial started while simulating: the newest source names the panel",
     {OpenSimulator,
      {Step::Simulate, InputSource::Simulator, "Simul", false},
      StartSerial,
      With(CloseSimulator, "GPS"),
      StopSerial},
     {}},
    {"a second start changes nothing", {StartSerial, With(StartSerial, "GPS"), StopSerial}, {}},
    {"stopping what does not run changes nothing",
     {{Step::Stop, InputSource::Replay, "", false},
      StartSerial,
      {Step::Stop, InputSource::Replay, "GPS", false}},
     {.communication = true}},
};

TEST(InputSourceRecord, StartAndStopSequencesDecideInputlab) {
    for (const SequenceCase& c : sequences) {
        nmea::LiveLabels labels;
        nmea::InputSourceRecord record(labels);
        int notified = 0;
        // The callback holds a reference to notified, which is declared first and so outlives the
        // subscription.
        nav::ChangeSubscription followed = record.Changes().Subscribe([&] { ++notified; });
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            const Step& step = c.steps[i];
            // The fields are filled again before each step, so an empty one afterwards was cleared
            // by that very step and not by an earlier one.
            labels.latitude = "52\u00B021.456'N";
            labels.speed = "5.0 Kts";
            labels.logfile = "gps.log";
            if (step.kind == Step::Start) {
                record.Start(step.source);
            } else if (step.kind == Step::Simulate) {
                record.StartSimulation();
            } else {
                record.Stop(step.source);
            }
            EXPECT_EQ(labels.inputlab, step.inputlab) << c.name << ", step " << i;
            EXPECT_EQ(record.InputLabel(), step.inputlab) << c.name << ", step " << i;
            EXPECT_EQ(labels.latitude.empty(), step.fixCleared) << c.name << ", step " << i;
            EXPECT_EQ(labels.speed.empty(), step.fixCleared) << c.name << ", step " << i;
            EXPECT_EQ(labels.logfile, "gps.log") << c.name << ": the log's field is its own";
        }
        // An empty {} in the table stands for no source running at the end.
        EXPECT_EQ(record.Running(), c.after) << c.name;
        EXPECT_GT(notified, 0) << c.name;
    }
}

// Four calls give two notifications, because the repeated start and the repeated stop change
// nothing. Without this, listeners would do their work again for no reason.
TEST(InputSourceRecord, EveryChangeIsToldOnce) {
    nmea::LiveLabels labels;
    nmea::InputSourceRecord record(labels);
    int notified = 0;
    nav::ChangeSubscription followed = record.Changes().Subscribe([&] { ++notified; });
    record.Start(InputSource::Serial);
    record.Start(InputSource::Serial);
    EXPECT_EQ(notified, 1);
    record.Stop(InputSource::Serial);
    record.Stop(InputSource::Serial);
    EXPECT_EQ(notified, 2);
    EXPECT_TRUE(record.Runs(InputSource::Serial) == false);
}

}  // namespace
