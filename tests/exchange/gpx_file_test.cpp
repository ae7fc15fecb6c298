/*
 * Checks GPX import and export against files in a temporary directory, looking at the stores, the
 * return value and the exact messages. Import and export return false not just when nothing was
 * done but also when part of the data was left out, so the tests check what was loaded or written
 * beside the result. Stores that are filled beforehand show whether an import replaced a kind of
 * data or left it alone.
 */
#include "exchange/qt/gpx_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/track/track_of.h"
#include "tests/waypoints/temp_dir.h"

namespace {

using track_test::TrackOf;
using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

// Collects the messages in order. The sink keeps a pointer to this object, which must therefore
// outlive the call it is passed to; each text is copied, as the view handed over need not last.
struct Messages {
    std::vector<std::string> texts;
    nav::MessageSink Sink() {
        return [this](std::string_view text) { texts.emplace_back(text); };
    }
};

std::vector<WaypointRecord> Points(const track::Track& track) {
    return {track.Points().begin(), track.Points().end()};
}

// Every kind starts with one old entry, so both a wrongful change and a missing replacement show
// up. Filling it leaves the unsaved flags off, and a second fresh one serves as the expected
// value.
struct Stores {
    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    track::Track trace = TrackOf({MakeWaypoint("old trace", {7, 8})});
    Stores() {
        store.Append(MakeWaypoint("old waypoint", {1, 2}));
        routes.AddEntry(MakeWaypoint("old entry", {3, 4}));
    }
};

TEST(GpxFile, BadInputChangesNothing) {
    TempDir dir;
    WriteBytes(dir / "bad.GPX",
               "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
               "<wpt lat=\"1\" lon=\"2\"/>\n<rte><rtept lat=\"1\" lon=\"2\"/>\n</gpx>\n");
    Stores s;
    Messages messages;
    EXPECT_FALSE(exchange::ImportGpx(dir / "bad.GPX", s.store, s.routes, s.trace, messages.Sink()));
    EXPECT_FALSE(
        exchange::ImportGpx(dir / "none.GPX", s.store, s.routes, s.trace, messages.Sink()));
    EXPECT_EQ(messages.texts, (std::vector<std::string>{
                                  "bad.GPX, line 4: Opening and ending tag mismatch.",
                                  (dir / "none.GPX").string() + ": No such file or directory"}));
    Stores fresh;
    EXPECT_EQ(s.store.Waypoints(), fresh.store.Waypoints());
    EXPECT_EQ(s.routes.RouteList(), fresh.routes.RouteList());
    EXPECT_EQ(Points(s.trace), Points(fresh.trace));
    EXPECT_FALSE(s.store.WaypointsUnsaved);
    EXPECT_FALSE(s.routes.RouteUnsaved);
}

TEST(GpxFile, ExportThenImportReplacesEachKindTheFileHolds) {
    TempDir dir;
    Stores out;
    out.store.Append(MakeWaypoint("second", {-33.5f, 151.25f}));
    std::vector<WaypointRecord> track{MakeWaypoint("19-12-96  14:03:27", {52.1f, 4.2f})};
    ASSERT_TRUE(exchange::ExportGpx(dir / "all.GPX", out.store, out.routes, TrackOf(track), {}));

    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    track::Track trace;
    ASSERT_TRUE(exchange::ImportGpx(dir / "all.GPX", store, routes, trace, {}));
    EXPECT_EQ(store.Waypoints(), out.store.Waypoints());
    EXPECT_EQ(routes.RouteList(), out.routes.RouteList());
    EXPECT_EQ(Points(trace), track);
    // Imported waypoints and routes exist only in memory in this form, so they count as unsaved.
    EXPECT_TRUE(store.WaypointsUnsaved);
    EXPECT_TRUE(routes.RouteUnsaved);

    // A file of a track alone keeps the waypoints and the route.
    waypoints::WaypointStore none;
    waypoints::RouteStore noRoute;
    ASSERT_TRUE(exchange::ExportGpx(dir / "track.GPX", none, noRoute, TrackOf(track), {}));
    // The old trace is replaced while the old waypoint and route entry stay, because the file has
    // none of those kinds.
    Stores kept;
    ASSERT_TRUE(exchange::ImportGpx(dir / "track.GPX", kept.store, kept.routes, kept.trace, {}));
    EXPECT_EQ(kept.store.Waypoints(), Stores().store.Waypoints());
    EXPECT_EQ(kept.routes.RouteList(), Stores().routes.RouteList());
    EXPECT_EQ(Points(kept.trace), track);
}

// Every segment of every track is a piece of the trace of its own, so that no line joins them;
// the routes after the first are said to be left out.
TEST(GpxFile, TrackSegmentsStayApartAndLeftOutRoutesAreSaid) {
    TempDir dir;
    // Three routes, the last one empty but still counted, and four segments of 2, 0, 1 and 2
    // points.
    WriteBytes(dir / "pieces.GPX", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1">
  <rte><rtept lat="1" lon="2"><name>first</name></rtept></rte>
  <rte><rtept lat="3" lon="4"/></rte>
  <rte/>
  <trk><trkseg><trkpt lat="10" lon="11"/><trkpt lat="10" lon="12"/></trkseg>
       <trkseg/>
       <trkseg><trkpt lat="11" lon="11"/></trkseg></trk>
  <trk><trkseg><trkpt lat="12" lon="11"/><trkpt lat="12" lon="12"/></trkseg></trk>
</gpx>)");
    Stores s;
    Messages messages;
    // False although the first route and the trace are loaded, because two routes were left out.
    EXPECT_FALSE(
        exchange::ImportGpx(dir / "pieces.GPX", s.store, s.routes, s.trace, messages.Sink()));
    EXPECT_EQ(messages.texts,
              std::vector<std::string>{"The file holds 3 routes; only the first was loaded"});
    ASSERT_EQ(s.routes.RouteList().size(), 1u);
    EXPECT_EQ(s.routes.RouteList()[0].TrimmedName(), "first");
    ASSERT_EQ(s.trace.Count(), 5u);
    // A break is the index of the first point of a new piece: the pieces start at 0, 2 and 3. The
    // empty segment adds no break.
    EXPECT_EQ(std::vector<std::size_t>(s.trace.Breaks().begin(), s.trace.Breaks().end()),
              (std::vector<std::size_t>{2, 3}));
    EXPECT_EQ(s.trace.LegMiles()[2], 0.0f);  // no distance run from one piece to the next
}

TEST(GpxFile, SkippedAndExcessPointsAreReported) {
    TempDir dir;
    std::string document = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">\n";
    // Two more than the limit of 32767, then one at latitude 100, beyond the pole. That one is
    // reported as skipped and not among the excess, so the count stays 2 and not 3. The old
    // waypoint takes up no room either.
    for (std::size_t i = 0; i < waypoints::kMaxWaypoints + 2; ++i) {
        document += "<wpt lat=\"1\" lon=\"2\"/>\n";
    }
    document += "<wpt lat=\"100\" lon=\"2\"/></gpx>\n";
    WriteBytes(dir / "big.GPX", document);
    Stores s;
    Messages messages;
    EXPECT_FALSE(exchange::ImportGpx(dir / "big.GPX", s.store, s.routes, s.trace, messages.Sink()));
    EXPECT_EQ(s.store.WaypointCount(), waypoints::kMaxWaypoints);
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"Only 32767 waypoints can be kept; 2 were not loaded",
                                        "1 point has no position on the globe; it was skipped"}));
}

TEST(GpxFile, ExportReportsNothingToExportAndFailedWrites) {
    TempDir dir;
    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    Messages messages;
    // With nothing to write the export fails before it leaves a file behind.
    EXPECT_FALSE(exchange::ExportGpx(dir / "e.GPX", store, routes, {}, messages.Sink()));
    store.Append(MakeWaypoint("a", {1, 2}));
    // Longitude 1000 is off the globe, so the last export writes the first point, skips this one
    // and returns false.
    store.Append(MakeWaypoint("b", {1, 1000}));
    // The directory `no` does not exist, so the file cannot be created.
    EXPECT_FALSE(exchange::ExportGpx(dir / "no" / "e.GPX", store, routes, {}, messages.Sink()));
    EXPECT_FALSE(exchange::ExportGpx(dir / "e.GPX", store, routes, {}, messages.Sink()));
    EXPECT_EQ(messages.texts,
              (std::vector<std::string>{"No waypoints, route or track to export",
                                        "No such file or directory",
                                        "1 point has no position on the globe; it was skipped"}));
    // The one file is that of the last export; the failed ones left nothing, not even a temporary
    // file.
    EXPECT_EQ(FileNames(dir.Path()), std::vector<std::string>{"e.GPX"});
}

}  // namespace
