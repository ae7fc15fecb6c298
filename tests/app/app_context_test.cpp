#include "app/app_context.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

TEST(AppContextTest, AssemblerFeedsTheDecodersOfTheContext) {
    AppContext context;
    context.assembler.Append(
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n");
    context.assembler.AssembleSentences();
    EXPECT_EQ(context.counters.RMC.Received, 1);
    EXPECT_EQ(context.labels.latitude, "48\u00b007.038'N");
    EXPECT_EQ(context.labels.tijd, "12:35:19");
    // The settings hold decimal degrees: 48 degrees and 7.038 minutes are 48 + 7.038 / 60 =
    // 48.1173.
    EXPECT_NEAR(context.settings.CurLat, 48.1173f, 1e-4f);
}

TEST(AppContextTest, ResetSharedStateClearsWhatStartUpResets) {
    AppContext context;
    // Everything set from here on differs from its cleared state, so a member the reset skipped
    // would fail below.
    context.go.GotoLat = 52.0f;
    context.go.GotoLon = 4.0f;
    context.go.RmbGotoTaken = true;
    context.CaptureOn = true;
    context.CaptureBuffer = "$GPGGA";
    context.waypoints.WaypointsUnsaved = true;
    context.waypoints.SetMark({52.0f, 4.5f});
    context.routes.RouteUnsaved = true;
    context.requests.ChartRefreshRequest = true;
    context.requests.SheetGridToggled = true;
    context.settings.CurLat = 52.5f;

    context.ResetSharedState();

    EXPECT_FALSE(context.go.IsSet());
    EXPECT_FALSE(context.go.RmbGotoTaken);
    EXPECT_FALSE(context.CaptureOn);
    EXPECT_TRUE(context.CaptureBuffer.empty());
    EXPECT_FALSE(context.requests.ChartRefreshRequest);
    EXPECT_FALSE(context.requests.SheetGridToggled);
    EXPECT_FALSE(context.waypoints.WaypointsUnsaved);
    EXPECT_FALSE(context.waypoints.Mark().IsSet());
    EXPECT_FALSE(context.routes.RouteUnsaved);
    EXPECT_EQ(context.settings.CurLat, 52.5f);  // the loaded settings stay
}

// Every start of a source that feeds the fix begins a new piece of the recorded track; starting
// the recording of a test file, or a source that already runs, does not.
TEST(AppContextTest, AnInputSourceStartingBreaksTheRecordedTrack) {
    using nmea::InputSource;
    AppContext context;
    track::Track& recorded = context.tracks.Recorded;
    context.sources.Start(InputSource::Replay);
    recorded.Append("", {52.0f, 4.0f});
    context.sources.Start(InputSource::Replay);
    context.sources.Start(InputSource::Recording);
    recorded.Append("", {52.1f, 4.0f});
    EXPECT_EQ(recorded.PieceCount(), 1u);
    context.sources.Stop(InputSource::Replay);
    context.sources.Start(InputSource::Replay);  // replayed again
    recorded.Append("", {52.0f, 4.0f});
    EXPECT_EQ(recorded.PieceCount(), 2u);
    context.sources.Start(InputSource::Serial);  // a receiver after the replay
    recorded.Append("", {53.0f, 4.0f});
    context.sources.Start(InputSource::Simulator);  // the window opens: no fix of its own yet
    recorded.Append("", {53.1f, 4.0f});
    EXPECT_EQ(recorded.PieceCount(), 3u);
    context.sources.StartSimulation();
    recorded.Append("", {50.0f, 2.0f});
    EXPECT_EQ(std::vector<std::size_t>(recorded.Breaks().begin(), recorded.Breaks().end()),
              (std::vector<std::size_t>{2, 3, 5}));
}

}  // namespace
}  // namespace app
