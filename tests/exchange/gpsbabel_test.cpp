// GPSBabel as the peer: it must read the GPX files we write, and what it writes must import
// into the same points.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "exchange/qt/gpx_file.h"
#include "tests/tools/tool_runner.h"
#include "tests/track/track_of.h"

namespace {

using tools_test::RunProgram;
using tools_test::TempDirectory;
using track_test::TrackOf;
using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

// Kept in double precision, so that the comparison sees the decimals as printed and not already
// rounded to a single.
struct CsvPoint {
    std::string name;
    double lat = 0;
    double lon = 0;
};

// The fields of one unicsv line; names may be quoted.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one empty field means that an empty line gives one field and a trailing comma
    // a last empty one: `1,"a,b",` yields `1`, `a,b` and an empty field. Carriage returns are
    // dropped, so lines may end either way.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// Runs GPSBabel on a GPX file and reads its unicsv output; `kind` is "-w", "-r" or "-t".
std::vector<CsvPoint> BabelRead(const std::string& gpx, const std::string& kind) {
    auto run = RunProgram("gpsbabel", {kind, "-i", "gpx", "-f", gpx, "-o", "unicsv", "-F", "-"});
    // A function that returns a value cannot use ASSERT, so a failed run is recorded here and
    // reading goes on with whatever was printed.
    EXPECT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header = CsvFields(line);
    // Columns are found by their heading, so their order does not matter. The result is -1 when
    // there is no such heading.
    auto column = [&](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    };
    int latColumn = column("Latitude");
    int lonColumn = column("Longitude");
    int nameColumn = column("Name");
    std::vector<CsvPoint> points;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields = CsvFields(line);
        CsvPoint point;
        // A coordinate column that was not found has index -1, which at() takes as a huge index
        // and throws, so the test fails instead of comparing wrong values.
        point.lat = std::atof(fields.at(latColumn).c_str());
        point.lon = std::atof(fields.at(lonColumn).c_str());
        // The name column is optional; without it the names stay empty.
        if (nameColumn >= 0) {
            point.name = fields.at(nameColumn);
        }
        points.push_back(point);
    }
    return points;
}

// unicsv writes six decimals, so a position that needs no more reads back to the same singles;
// others agree to those six decimals and the single's rounding.
void ExpectSamePoints(const std::vector<CsvPoint>& babel, const std::vector<WaypointRecord>& ours,
                      bool compareNames, bool exact) {
    // The size check must stop this function, as the loop indexes both lists. It does not stop the
    // calling test.
    ASSERT_EQ(babel.size(), ours.size());
    // Allows half a unit of the sixth decimal plus a bound on the rounding to a single, whose
    // 24-bit mantissa gives at most 2^-24 of the value. At 52.46 that is about 0.0000005 +
    // 0.0000031 degrees.
    auto near = [](double theirs, float mine) {
        return std::fabs(theirs - mine) <= 5e-7 + std::fabs(mine) * 0x1p-24;
    };
    for (std::size_t i = 0; i < ours.size(); ++i) {
        if (exact) {
            EXPECT_EQ(static_cast<float>(babel[i].lat), ours[i].Lat) << i;
            EXPECT_EQ(static_cast<float>(babel[i].lon), ours[i].Lon) << i;
        } else {
            EXPECT_TRUE(near(babel[i].lat, ours[i].Lat)) << i << ": " << babel[i].lat;
            EXPECT_TRUE(near(babel[i].lon, ours[i].Lon)) << i << ": " << babel[i].lon;
        }
        if (compareNames) {
            EXPECT_EQ(babel[i].name, ours[i].TrimmedName()) << i;
        }
    }
}

TEST(GpsBabel, ReadsOurWaypointsRouteAndTrack) {
    waypoints::WaypointStore store;
    // The points cover both hemispheres, a name outside ASCII, a latitude just south of the
    // equator and a longitude just short of 180° W.
    store.Append(MakeWaypoint("IJmuiden Haven", {52.46377f, 4.5833f}));
    store.Append(MakeWaypoint("Café €", {-33.85678f, 151.21529f}));
    store.Append(MakeWaypoint("West 180", {-0.000123f, -179.99998f}));
    waypoints::RouteStore routes;
    routes.AddEntry(MakeWaypoint("START", {52.46377f, 4.5833f}));
    routes.AddEntry(MakeWaypoint("BUOY 3", {52.48f, 4.51f}));
    // The last point has neither name nor time and must still be written in its place.
    std::vector<WaypointRecord> track{MakeWaypoint("13-06-26  09:30:00", {52.462033f, 4.5769f}),
                                      MakeWaypoint("13-06-26  09:30:30", {52.462083f, 4.576683f}),
                                      MakeWaypoint("", {52.4621f, 4.5765f})};
    const std::string path = (TempDirectory() / "ours.GPX").string();
    ASSERT_TRUE(exchange::ExportGpx(path, store, routes, TrackOf(track), {}));

    // One file holds all three kinds, and each reading picks out one of them. Names are not
    // compared for the track, where they carry the time.
    ExpectSamePoints(BabelRead(path, "-w"), store.Waypoints(), true, true);
    ExpectSamePoints(BabelRead(path, "-r"), routes.RouteList(), true, true);
    ExpectSamePoints(BabelRead(path, "-t"), track, false, true);
}

// A track replayed twice (its time runs back) is two pieces: GPSBabel reads them as two
// segments of one track and writes them so again, with every point.
TEST(GpsBabel, ReadsEachPieceOfOurTrackAsItsOwnSegment) {
    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    // The third point goes back from 09:30:30 to 09:30:00, and there the track must be cut. All
    // four points are expected again below, so the cut may not cost any.
    std::vector<WaypointRecord> points{MakeWaypoint("13-06-26  09:30:00", {52.46f, 4.57f}),
                                       MakeWaypoint("13-06-26  09:30:30", {52.47f, 4.57f}),
                                       MakeWaypoint("13-06-26  09:30:00", {52.46f, 4.57f}),
                                       MakeWaypoint("13-06-26  09:30:30", {52.47f, 4.57f})};
    const std::string path = (TempDirectory() / "pieces.GPX").string();
    ASSERT_TRUE(exchange::ExportGpx(path, store, routes, TrackOf(points), {}));

    auto run = RunProgram("gpsbabel", {"-t", "-i", "gpx", "-f", path, "-o", "gpx", "-F", "-"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::size_t segments = 0;
    // Counts the opening tags, resuming one character past each hit; an empty `<trkseg/>` would
    // not match.
    for (std::size_t at = run.out.find("<trkseg>"); at != std::string::npos;
         at = run.out.find("<trkseg>", at + 1)) {
        ++segments;
    }
    EXPECT_EQ(segments, 2u) << run.out;
    ExpectSamePoints(BabelRead(path, "-t"), points, false, true);
}

TEST(GpsBabel, ItsGpxOfTheSampleVoyageImportsIntoTheSamePoints) {
    const std::string voyage = std::string(VOYAGO_TEST_DATA) + "/../../samples/IJMUIDEN.TST";
    const std::string gpx = (TempDirectory() / "voyage.GPX").string();
    // Here the peer writes the file, from recorded NMEA sentences, and our import has to read it.
    auto written = RunProgram("gpsbabel", {"-i", "nmea", "-f", voyage, "-o", "gpx", "-F", gpx});
    ASSERT_EQ(written.status, 0) << written.err;

    waypoints::WaypointStore store;
    waypoints::RouteStore routes;
    track::Track imported;
    ASSERT_TRUE(exchange::ImportGpx(gpx, store, routes, imported, {}));
    const std::vector<WaypointRecord> trace(imported.Points().begin(), imported.Points().end());
    // The peer reads its own file back as the reference. The comparison is not exact, since these
    // positions were not picked to fit six decimals.
    std::vector<CsvPoint> babel = BabelRead(gpx, "-t");
    // Guards against passing on two empty or nearly empty lists.
    ASSERT_GT(babel.size(), 100u);
    ExpectSamePoints(babel, trace, false, false);
    // The time of a track point becomes its name in the form the trace uses, and a file with just
    // a track adds no waypoints.
    EXPECT_EQ(trace.front().TrimmedName(), "13-06-26  09:30:00");
    EXPECT_TRUE(store.Empty());
}

}  // namespace
