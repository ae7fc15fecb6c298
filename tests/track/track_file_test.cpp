/*
 * Checks saving a track to a file of fixed-size records and loading it back as a trace, on real
 * files in a temporary directory. Each test passes a Messages sink and compares the texts it
 * collected, since the bool result tells only whether the call succeeded. Failed calls must leave
 * what was there before: the old file on a save, the old trace on a load. Damaged content does not
 * fail a load; the usable points are taken and the rest is reported.
 */
#include "track/track_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "tests/waypoints/temp_dir.h"
#include "waypoints/record_file.h"

namespace {

struct Messages {
    std::vector<std::string> list;
    nav::MessageSink Sink() {
        // The sink holds a pointer to this object, so the Messages must outlive it and not be
        // moved. Each text is copied, as a string_view may not last beyond the call.
        return [this](std::string_view m) { list.emplace_back(m); };
    }
};

track::Track ThreePoints() {
    track::Track track;
    track.Append("13-06-26  09:30:15", {52.4620f, 4.5769f});
    track.Append("13-06-26  09:31:15", {52.4630f, 4.5728f});
    // South and west, so that negative coordinates go through the file too.
    track.Append("13-06-26  09:32:15", {-33.5f, -151.25f});
    return track;
}

TEST(TrackFile, SavesThirtyFourBytesAPointFlaggedA) {
    TempDir dir;
    Messages messages;
    track::Track track = ThreePoints();
    ASSERT_TRUE(track::SaveTrackFile(dir / "GPS.TRC", track, messages.Sink()));
    std::string bytes = ReadBytes(dir / "GPS.TRC");
    // Three records of 34 bytes: the flag at 0, the name in the 25 bytes after it, and 8 bytes
    // left for the position. Records therefore start at 0, 34 and 68.
    ASSERT_EQ(bytes.size(), 102u);
    EXPECT_EQ(bytes[0], 'A');
    EXPECT_EQ(bytes[34], 'A');
    EXPECT_EQ(bytes[68], 'A');
    EXPECT_EQ(bytes.substr(1, 25), "13-06-26  09:30:15       ");
    EXPECT_EQ(track[0].Flag, ' ');  // the flag is the file's, not the track's
    EXPECT_TRUE(messages.list.empty());
}

TEST(TrackFile, SaveThenLoadGivesTheRecordedTrackAsTrace) {
    TempDir dir;
    Messages messages;
    track::Track recorded = ThreePoints();
    ASSERT_TRUE(track::SaveTrackFile(dir / "GPS.TRC", recorded, messages.Sink()));
    track::Track trace;
    ASSERT_TRUE(track::LoadTrackFile(dir / "GPS.TRC", trace, messages.Sink()));
    ASSERT_EQ(trace.Count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Fields are compared one by one because the flags differ: 'A' from the file, a space in
        // the recorded track. Positions must match exactly, without a tolerance.
        EXPECT_EQ(trace[i].Flag, 'A');
        EXPECT_EQ(trace[i].Name, recorded[i].Name);
        EXPECT_EQ(trace[i].Pos(), recorded[i].Pos());
    }
    EXPECT_TRUE(messages.list.empty());
}

TEST(TrackFile, AnEmptyTrackIsNotSaved) {
    TempDir dir;
    Messages messages;
    EXPECT_FALSE(track::SaveTrackFile(dir / "GPS.TRC", track::Track{}, messages.Sink()));
    EXPECT_EQ(messages.list, std::vector<std::string>{"No track"});
    EXPECT_FALSE(std::filesystem::exists(dir / "GPS.TRC"));
}

// The message names the file, as the waypoint save and the log do: a new file that cannot be
// made, and a write that stops half-way (the file size limit, as on a full disk).
TEST(TrackFile, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
    TempDir dir;
    const std::filesystem::path path = dir / "GPS.TRC";
    track::Track longTrack;
    for (int i = 0; i < 200; ++i) {
        longTrack.Append("13-06-26  09:30:15", {52.0f + 0.001f * static_cast<float>(i), 4.5f});
    }
    struct Case {
        const char* name;
        std::function<bool(Messages&)> save;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"the new file cannot be made",
         [&](Messages& messages) {
             // A name so long that the new file's, which adds to it, cannot be made.
             const auto longName = dir / (std::string(240, 'T') + ".TRC");
             // The old track moves to the long name so that this save has a file to replace, and
             // moves back afterwards for the checks shared by both cases. The name itself, 240 + 4
             // = 244 characters, still fits the usual limit of 255.
             std::filesystem::rename(path, longName);
             const bool saved = track::SaveTrackFile(longName, ThreePoints(), messages.Sink());
             std::filesystem::rename(longName, path);
             for (std::string& message : messages.list) {
                 // Puts the short path where the long one stood at the start of the message, so
                 // one expected text serves both cases.
                 message.replace(0, longName.string().size(), path.string());
             }
             return saved;
         },
         "File name too long"},
        {"the disk fills half-way",
         [&](Messages& messages) {
             // 200 points take 200 x 34 = 6800 bytes, far over the limit, so the write starts and
             // then breaks off.
             FileSizeLimit limit(100);
             return track::SaveTrackFile(path, longTrack, messages.Sink());
         },
         "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, "old track");
        Messages messages;
        EXPECT_FALSE(c.save(messages));
        EXPECT_EQ(messages.list, std::vector<std::string>{path.string() + ": " + c.reason});
        EXPECT_EQ(ReadBytes(path), "old track");
        // A partly written new file must not stay behind either.
        EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"GPS.TRC"});
    }
}

TEST(TrackFile, AMissingFileLeavesTheTraceAsItWas) {
    TempDir dir;
    Messages messages;
    // Filled beforehand, so that a load which clears the trace before opening the file would show
    // up here.
    track::Track trace = ThreePoints();
    EXPECT_FALSE(track::LoadTrackFile(dir / "none.TRC", trace, messages.Sink()));
    EXPECT_EQ(messages.list, std::vector<std::string>{"File not found"});
    EXPECT_EQ(trace.Count(), 3u);
}

TEST(TrackFile, FlagsAreNotTestedAndAShortLastRecordIsReported) {
    TempDir dir;
    Messages messages;
    waypoints::WaypointRecord odd = waypoints::MakeWaypoint("", {1.0f, 2.0f});
    odd.Flag = 'X';
    std::vector<waypoints::WaypointRecord> records{odd, odd};
    // A result that tests false means the records were written.
    ASSERT_FALSE(waypoints::WriteRecordFile(dir / "short.TRC", records));
    // 12 bytes are less than a record of 34, so the file holds 2 x 34 + 12 = 80 bytes: two whole
    // points and a remainder.
    WriteBytes(dir / "short.TRC", ReadBytes(dir / "short.TRC") + std::string(12, 'z'));
    track::Track trace;
    EXPECT_TRUE(track::LoadTrackFile(dir / "short.TRC", trace, messages.Sink()));
    EXPECT_EQ(trace.Count(), 2u);
    EXPECT_EQ(trace[0].Flag, 'X');
    EXPECT_EQ(
        messages.list,
        std::vector<std::string>{
            "The last 12 bytes of short.TRC do not make a whole record; they were not loaded"});
}

TEST(TrackFile, PointsOffTheEarthAreLeftOutAndCounted) {
    TempDir dir;
    Messages messages;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<waypoints::WaypointRecord> records{
        waypoints::MakeWaypoint("a", {52.0f, 4.0f}),
        waypoints::MakeWaypoint("b", {nan, 4.0f}),
        waypoints::MakeWaypoint("c", {90.5f, 4.0f}),
        waypoints::MakeWaypoint("d", {52.0f, -180.5f}),
        waypoints::MakeWaypoint("e", {-90.0f, 180.0f}),
    };
    ASSERT_FALSE(waypoints::WriteRecordFile(dir / "odd.TRC", records));
    track::Track trace;
    EXPECT_TRUE(track::LoadTrackFile(dir / "odd.TRC", trace, messages.Sink()));
    ASSERT_EQ(trace.Count(), 2u);
    EXPECT_EQ(trace[0].TrimmedName(), "a");
    EXPECT_EQ(trace[1].TrimmedName(), "e");
    EXPECT_EQ(messages.list,
              std::vector<std::string>{
                  "3 points of odd.TRC are no position on the earth; they were not loaded"});
}

}  // namespace
