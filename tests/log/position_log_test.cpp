/*
 * Drives a position log tick by tick and checks the file it leaves behind. The fixture supplies
 * the labels a line is copied from, the settings that hold the current position and distance unit,
 * and a file in a temporary directory. Start opens the file, each Tick may add a line and updates
 * the distance, and RequestEntry asks for a line at the next Tick. The tests read the file back
 * while the log is still open, so they also depend on each line reaching the file within its tick.
 * Tick returns false only where a write fails.
 */
#include "log/position_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "log/log_table.h"
#include "nmea/clock.h"
#include "tests/waypoints/temp_dir.h"

namespace {

using logging::OpenMode;
using logging::PositionLog;

// One minute of latitude in degrees. It is about one nautical mile, so moving CurLat by 10 *
// kMinute must show as 10.00Nm.
constexpr float kMinute = 1.0f / 60.0f;

// A running GPS on the main window's panel at a clock the test sets.
class PositionLogTest : public ::testing::Test {
  protected:
    PositionLogTest() {
        labels.inputlab = "GPS";
        labels.latitude = "52\u00B000.000'N";
        labels.longitude = "004\u00B000.00'E";
        labels.course = "0.0\u00B0 T";
        labels.speed = "5.0 Kts";
        SetClock({2026, 12, 21, 2, 5, 10});
        settings.CurLat = 52.0f;
        settings.CurLon = 4.0f;
    }

    // Sets only the two labels. Lines take their date and time from there, which keeps the
    // expected rows independent of the real clock.
    void SetClock(const nmea::LocalDateTime& now) {
        std::string text;
        nmea::SetTimeText(text, now);
        labels.tijd = text;
        nmea::SetDateText(text, now);
        labels.datum = text;
    }

    void StartLog(int32_t interval, OpenMode mode = OpenMode::Overwrite) {
        // A failed ASSERT leaves only this helper, not the test that called it, so a test goes on
        // after a failed start.
        ASSERT_EQ(log.Start(path, interval, mode, labels), "");
    }

    // Ticks `count` times and returns the ticks on which a line was added to the file.
    std::vector<int> TicksThatWrote(int count) {
        std::vector<int> wrote;
        for (int tick = 1; tick <= count; ++tick) {
            // Reads the whole file again around every tick. This needs the file to exist from
            // Start on, even before the first line is written.
            size_t before = Rows().size();
            EXPECT_TRUE(log.Tick(settings, labels));
            if (Rows().size() != before) {
                wrote.push_back(tick);
            }
        }
        return wrote;
    }

    std::vector<logging::LogCells> Rows() const {
        std::string error;
        auto rows = logging::ReadLogTable(path, error);
        EXPECT_TRUE(rows.has_value()) << error;
        // A file that can't be read fails the test but still gives an empty list, so callers need
        // no check of their own.
        return rows.value_or(std::vector<logging::LogCells>{});
    }

    // The order matters: path is built from dir, so dir must come first. Members are destroyed in
    // reverse, so the log goes before the directory that holds its file.
    TempDir dir;
    std::string path = (dir / "gps.log").string();
    nmea::LiveLabels labels;
    settings::AppSettings settings;
    PositionLog log;
};

// How many of this process's file descriptors are open on `file` (Linux: /proc/self/fd).
int DescriptorsOpenOn(const std::filesystem::path& file) {
    // The links under /proc/self/fd name resolved paths, so the wanted path is resolved too. The
    // file must exist, as canonical throws otherwise.
    const std::filesystem::path wanted = std::filesystem::canonical(file);
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        count += !error && target == wanted ? 1 : 0;
    }
    return count;
}

TEST_F(PositionLogTest, StartsOffWithTheDefaultFileAndInterval) {
    EXPECT_FALSE(log.IsActive());
    EXPECT_EQ(log.State().LogFileName, "gps.log");
    EXPECT_EQ(log.State().LogInterval, 30);
    EXPECT_EQ(log.State().LogRemark, "");
}

TEST_F(PositionLogTest, TheFirstTickWritesStartLoggingThenAnEntryEverySixtyOneTicks) {
    StartLog(1);
    EXPECT_EQ(labels.logfile, path);
    // After an entry 60 ticks pass quietly and the next one writes: 1, 62, 123. The following
    // entry would come at tick 184, just past the 183 run here.
    EXPECT_EQ(TicksThatWrote(183), (std::vector<int>{1, 62, 123}));
    std::vector<logging::LogCells> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    // The literals are split after \xB0 because a hex escape takes in every hex digit that
    // follows, and the zeros would become part of it. The labels hold the degree sign in UTF-8;
    // the file has it as one byte.
    EXPECT_EQ(rows[0].cells,
              (std::array<std::string, 8>{"21-12-26", "02:05:10",
                                          "52\xB0"
                                          "00.000'N",
                                          "004\xB0"
                                          "00.00'E",
                                          "5.0 Kts", "0.0\xB0 T", "0.00Nm", "Start logging"}));
    EXPECT_EQ(rows[1].cells[7], "");
}

TEST_F(PositionLogTest, EveryLineIsInTheFileAsSoonAsItsTickEnds) {
    StartLog(30);
    ASSERT_TRUE(log.Tick(settings, labels));
    // Read through another handle while the log stays open.
    EXPECT_EQ(ReadBytes(path),
              "21-12-26\t02:05:10\t52\xB0"
              "00.000'N\t004\xB0"
              "00.00'E\t5.0 Kts\t0.0\xB0 T\t0.00Nm\tStart logging\t\r\n");
}

TEST_F(PositionLogTest, TheFileStaysOpenWhileLogging) {
    StartLog(0);  // an entry every tick
    ASSERT_TRUE(log.Tick(settings, labels));
    std::string moved = (dir / "moved.log").string();
    // An open file keeps its identity when renamed, so the second line must follow it to the new
    // name. A log that reopened its file by name would create a new one at the old path.
    std::filesystem::rename(path, moved);
    ASSERT_TRUE(log.Tick(settings, labels));
    EXPECT_FALSE(std::filesystem::exists(path));
    path = moved;
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(PositionLogTest, NoInputSourceWritesNothingLosesTheRemarkAndStillCountsTheDistance) {
    StartLog(0);
    // Clearing the fix also leaves the log without an input source. The first tick then uses up
    // "Start logging" without writing it, while the later move of 10 minutes is still added to the
    // distance.
    labels.ClearFix();
    ASSERT_TRUE(log.Tick(settings, labels));
    settings.CurLat += 10 * kMinute;
    ASSERT_TRUE(log.Tick(settings, labels));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(log.State().LogRemark, "");
    labels.inputlab = "Simul";
    ASSERT_TRUE(log.Tick(settings, labels));
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].cells[6], "10.00Nm");
    EXPECT_EQ(Rows()[0].cells[7], "");
    EXPECT_EQ(Rows()[0].cells[2], "");  // the source gave no fix yet
}

TEST_F(PositionLogTest, AForcedEntryIsWrittenAtTheNextTickAndRestartsTheInterval) {
    StartLog(1);
    EXPECT_EQ(TicksThatWrote(30), (std::vector<int>{1}));
    // The tab must become a space, since a tab in a remark would start another cell.
    log.RequestEntry("Passed the buoy\tred");
    // The forced line comes at tick 1 of this run and the next at 62, a full interval later.
    // Without the restart the old schedule would have written at tick 32, which is 62 less the 30
    // already run.
    EXPECT_EQ(TicksThatWrote(62), (std::vector<int>{1, 62}));
    EXPECT_EQ(Rows()[1].cells[7], "Passed the buoy red");
}

TEST_F(PositionLogTest, NoFixAddsNoDistanceAndTheFirstFixOnlySetsThePreviousPosition) {
    // A position of 0, 0 counts as no fix. Otherwise the jump to 52, 4 would be added as distance
    // run; instead that fix becomes the starting point and only the 3 minutes after it count.
    settings.CurLat = 0.0f;
    settings.CurLon = 0.0f;
    StartLog(0);
    ASSERT_TRUE(log.Tick(settings, labels));
    settings.CurLat = 52.0f;
    settings.CurLon = 4.0f;
    ASSERT_TRUE(log.Tick(settings, labels));
    settings.CurLat += 3 * kMinute;
    ASSERT_TRUE(log.Tick(settings, labels));
    std::vector<logging::LogCells> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells[6], "0.00Nm");
    EXPECT_EQ(rows[1].cells[6], "0.00Nm");
    EXPECT_EQ(rows[2].cells[6], "3.00Nm");
}

TEST_F(PositionLogTest, ASwitchOfUnitsConvertsTheDistanceRun) {
    StartLog(0);
    ASSERT_TRUE(log.Tick(settings, labels));
    settings.CurLat += 10 * kMinute;
    ASSERT_TRUE(log.Tick(settings, labels));
    // Unit and factor change together, between two ticks. The 10.00Nm already run must become
    // 18.52 before the new 1.852 is added, or the total would mix units.
    settings.DistanceUnit = "Km";
    settings.DistanceFactor = 1.852f;
    settings.CurLat += 1 * kMinute;
    ASSERT_TRUE(log.Tick(settings, labels));
    std::vector<logging::LogCells> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].cells[6], "10.00Nm");
    EXPECT_EQ(rows[2].cells[6], "20.37Km");  // (10 + 1) x 1.852
    EXPECT_EQ(log.State().LogUnit, "Km");
}

TEST_F(PositionLogTest, AppendKeepsAndOverwriteReplacesWhatWasThere) {
    WriteBytes(path, "old\t\r\n");
    StartLog(30, OpenMode::Append);
    ASSERT_TRUE(log.Tick(settings, labels));
    log.Stop(labels);
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0].cells[0], "old");
    StartLog(30, OpenMode::Overwrite);
    ASSERT_TRUE(log.Tick(settings, labels));
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].cells[7], "Start logging");
}

TEST_F(PositionLogTest, StoppingWritesNothingAndClearsTheLabel) {
    StartLog(0);
    ASSERT_TRUE(log.Tick(settings, labels));
    ASSERT_EQ(DescriptorsOpenOn(path), 1);
    log.Stop(labels);
    EXPECT_EQ(DescriptorsOpenOn(path), 0);  // the file is closed, not only no longer written
    EXPECT_FALSE(log.IsActive());
    EXPECT_EQ(labels.logfile, " ");
    // A stopped log still answers true, as there is nothing to write and so nothing failed. A
    // request made while it is off must not linger and turn up in the next log.
    EXPECT_TRUE(log.Tick(settings, labels));
    EXPECT_EQ(Rows().size(), 1u);
    log.RequestEntry("ignored");
    EXPECT_EQ(log.State().LogRemark, "");
    EXPECT_FALSE(log.State().LogNow);
}

TEST_F(PositionLogTest, AFileThatCannotBeOpenedLeavesLoggingOffWithTheSystemsReason) {
    labels.logfile = " ";
    // A directory can't be opened for writing, so the start fails. The label and the remembered
    // file name must stay as they were.
    std::string error = log.Start(dir.Path().string(), 30, OpenMode::Append, labels);
    EXPECT_EQ(error, "Cannot open " + dir.Path().string() + ": Is a directory");
    EXPECT_FALSE(log.IsActive());
    EXPECT_EQ(labels.logfile, " ");
    EXPECT_EQ(log.State().LogFileName, "gps.log");
}

TEST_F(PositionLogTest, AFailedWriteStopsLoggingAndSaysWhy) {
    // /dev/full opens normally but refuses every write for lack of space, so the error shows up at
    // the tick and not at the start.
    ASSERT_EQ(log.Start("/dev/full", 0, OpenMode::Append, labels), "");
    std::vector<std::string> messages;
    EXPECT_FALSE(log.Tick(settings, labels, [&messages](std::string_view message) {
        messages.emplace_back(message);
    }));
    const std::string expected = "Cannot write /dev/full: No space left on device";
    EXPECT_EQ(messages, std::vector<std::string>{expected});
    EXPECT_EQ(log.State().LastError, expected);
    EXPECT_FALSE(log.IsActive());
    EXPECT_EQ(labels.logfile, " ");
    // A fresh start clears the reason.
    StartLog(0);
    EXPECT_EQ(log.State().LastError, "");
}

TEST_F(PositionLogTest, TicksAndUnitSurviveARestartButTheFirstEntryIsImmediate) {
    StartLog(1);
    EXPECT_EQ(TicksThatWrote(10), (std::vector<int>{1}));
    log.Stop(labels);
    // The entry at tick 1 sets the count to 0 and ticks 2 to 10 bring it to 9. Stop keeps that
    // count, yet the next start writes at once instead of waiting for the rest of the interval;
    // Reset clears both count and unit.
    EXPECT_EQ(log.State().LogTicks, 9);
    EXPECT_EQ(log.State().LogUnit, "Nm");
    StartLog(1, OpenMode::Append);
    EXPECT_EQ(TicksThatWrote(1), (std::vector<int>{1}));
    log.Reset();
    EXPECT_EQ(log.State().LogTicks, 0);
    EXPECT_EQ(log.State().LogUnit, "");
    EXPECT_FALSE(log.IsActive());
}

TEST_F(PositionLogTest, ANegativeIntervalWritesAnEntryEveryTick) {
    StartLog(-5);
    EXPECT_EQ(TicksThatWrote(3), (std::vector<int>{1, 2, 3}));
}

}  // namespace

// While the panel is amber the entry still copies its labels, and its remark says the fix is
// stale; the next live entry has its remark alone.
TEST_F(PositionLogTest, AnEntryFromAStaleFixSaysSoInItsRemark) {
    StartLog(0);
    const std::string note = "Fix is stale: no sentence decoded since 02:05:04";
    ASSERT_TRUE(log.Tick(settings, labels, {}, note));
    log.RequestEntry("Reef in sight");
    ASSERT_TRUE(log.Tick(settings, labels, {}, note));
    ASSERT_TRUE(log.Tick(settings, labels));
    std::vector<logging::LogCells> rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].cells[7], "Start logging; " + note);
    // The note is joined to the remark with "; " inside the same cell, so the row keeps its eight
    // tabs.
    EXPECT_EQ(rows[0].tabs, 8u);
    EXPECT_EQ(rows[0].cells[1], "02:05:10");
    EXPECT_EQ(rows[1].cells[7], "Reef in sight; " + note);
    EXPECT_EQ(rows[2].cells[7], "");
}

// A remark asked for while no input source runs is not written: it is said, with its text, so
// that nothing typed is lost; the "Start logging" remark goes unsaid as before.
TEST_F(PositionLogTest, ARequestedEntryWithoutInputIsSaidWithItsText) {
    std::vector<std::string> messages;
    const nav::MessageSink sink = [&](std::string_view text) { messages.emplace_back(text); };
    StartLog(30);
    labels.ClearFix();
    EXPECT_EQ(log.EntryRefusal(labels), logging::kNoInputForEntry);
    // The tick succeeds although no line is written: a missing source is not a write failure, and
    // logging goes on. The same holds for the refused request below, whose text goes to the sink.
    ASSERT_TRUE(log.Tick(settings, labels, sink));
    EXPECT_TRUE(messages.empty());
    log.RequestEntry("Buoy 3 abeam");
    ASSERT_TRUE(log.Tick(settings, labels, sink));
    EXPECT_EQ(messages, std::vector<std::string>{
                            "The entry cannot be written: no input source runs: Buoy 3 abeam"});
    labels.inputlab = "GPS";
    EXPECT_EQ(log.EntryRefusal(labels), "");
    // No tick follows the return of the source, so the file is still empty here.
    EXPECT_TRUE(Rows().empty());
}
