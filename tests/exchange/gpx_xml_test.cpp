/*
 * Checks reading GPX documents into waypoints, one route and a track, and writing them out again.
 * Parsing yields either contents or an error text, so the tests look at the error before the
 * contents. Writing takes the contents and reports through a separate counter how many points it
 * left out. Some tests compare the written text itself, others parse it again and compare the
 * records, which ties both directions together.
 */
#include "exchange/qt/gpx_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

std::vector<std::string> Names(const std::vector<WaypointRecord>& records) {
    std::vector<std::string> names;
    for (const WaypointRecord& record : records) {
        names.push_back(record.TrimmedName());
    }
    return names;
}

// Mixes valid points with things the reader must pass over: a name under metadata, a name in a
// foreign namespace, a latitude beyond 90 and one that is no number. The text starts right after
// the opening parenthesis because an XML declaration must be the very first thing in a document.
const char* const kGpx11 = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="test" xmlns="http://www.topografix.com/GPX/1/1"
     xmlns:x="urn:example:extensions">
  <metadata><name>Not a point</name></metadata>
  <wpt lat="52.5" lon="-4.25"><ele>3</ele><name>Café</name>
    <extensions><x:name>Ignored</x:name></extensions></wpt>
  <wpt lat="91" lon="0"><name>Off the globe</name></wpt>
  <wpt lat="1.5" lon="2.5"><time>2026-06-13T09:30:15Z</time></wpt>
  <rte><name>First</name><rtept lat="1" lon="2"><name>R1</name></rtept>
       <rtept lat="3" lon="4"><name>R2</name></rtept></rte>
  <rte><rtept lat="5" lon="6"><name>Second route</name></rtept></rte>
  <trk><name>Track</name>
    <trkseg><trkpt lat="10" lon="11"><time>2026-06-13T09:30:15Z</time></trkpt></trkseg>
    <trkseg><trkpt lat="12" lon="13"><name>own label</name></trkpt>
            <trkpt lat="x" lon="13"/></trkseg>
  </trk>
  <trk><trkseg><trkpt lat="14" lon="15"/></trkseg></trk>
</gpx>
)";

TEST(GpxXml, ReadsWaypointsTheFirstRouteAndEveryTrackPointBySegment) {
    exchange::GpxParse parse = exchange::ParseGpx(kGpx11);
    ASSERT_FALSE(parse.Error) << *parse.Error;
    const exchange::GpxContents& c = parse.Contents;
    // The second waypoint has a time but no name and stays nameless; a time becomes a name only
    // for track points, as the track check below shows.
    EXPECT_EQ(Names(c.Waypoints), (std::vector<std::string>{"Café", ""}));
    EXPECT_EQ(c.Waypoints[0].Pos(), (nav::Position{52.5f, -4.25f}));
    EXPECT_TRUE(c.HasRoute);
    EXPECT_EQ(Names(c.Route), (std::vector<std::string>{"R1", "R2"}));
    EXPECT_EQ(c.Route[1].Pos(), (nav::Position{3.0f, 4.0f}));
    EXPECT_EQ(Names(c.Track), (std::vector<std::string>{"13-06-26  09:30:15", "own label", ""}));
    EXPECT_EQ(c.Track[2].Pos(), (nav::Position{14.0f, 15.0f}));
    // A break is the index of the point that starts a new piece, and the start at 0 is not listed.
    // The three usable points sit in three segments, the last in a second <trk>, so the breaks are
    // 1 and 2.
    EXPECT_EQ(c.TrackBreaks, (std::vector<std::size_t>{1, 2}));  // each segment its own piece
    EXPECT_EQ(c.RoutesLeftOut, 1u);
    // Counts the waypoint at latitude 91 and the track point with latitude "x". The second route
    // is counted in RoutesLeftOut instead.
    EXPECT_EQ(c.Skipped, 2u);
}

TEST(GpxXml, ReadsGpx10) {
    exchange::GpxParse parse = exchange::ParseGpx(R"(<?xml version="1.0"?>
<gpx version="1.0" creator="old" xmlns="http://www.topografix.com/GPX/1/0">
  <wpt lat="52.46" lon="4.57"><name>Harbour</name></wpt>
  <trk><trkseg><trkpt lat="52.462033333" lon="4.576900000"><ele>2.5</ele>
    <time>2026-06-13T09:30:15Z</time><course>293.2</course></trkpt></trkseg></trk>
</gpx>)");
    ASSERT_FALSE(parse.Error) << *parse.Error;
    EXPECT_EQ(Names(parse.Contents.Waypoints), std::vector<std::string>{"Harbour"});
    ASSERT_EQ(parse.Contents.Track.size(), 1u);
    // The extra digits must round to the same single as the literal, so the comparison is exact.
    EXPECT_EQ(parse.Contents.Track[0].Lat, 52.462033333f);
    EXPECT_FALSE(parse.Contents.HasRoute);
}

TEST(GpxXml, BadDocumentsSayWhatAndOnWhichLine) {
    struct Case {
        std::string document;
        std::string error;
    };
    const std::vector<Case> cases{
        {"<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">\n<wpt lat=\"1\" lon=\"2\">\n</gpx>",
         "line 3: Opening and ending tag mismatch."},
        {"<?xml version=\"1.0\"?>\n<kml><Placemark/></kml>",
         "line 2: the document is no GPX file: its first element is <kml>"},
        {"", "line 1: Premature end of document."},
        {"<gpx><wpt lat=\"1\" lon=\"2\"></wpt>\n\n<wpt", "line 3: Premature end of document."},
    };
    for (const Case& c : cases) {
        exchange::GpxParse parse = exchange::ParseGpx(c.document);
        ASSERT_TRUE(parse.Error) << c.document;
        EXPECT_EQ(*parse.Error, c.error);
        EXPECT_TRUE(parse.Contents.Waypoints.empty());
    }
}

TEST(GpxXml, WrittenDocumentReadsBackExactly) {
    exchange::GpxContents contents;
    // The names cover characters outside ASCII and the ones XML must escape. The positions include
    // values close to the limits and 1e-7, which must be written without an exponent for the
    // reader to accept it.
    contents.Waypoints = {MakeWaypoint("Café €", {52.37346f, 4.9f}),
                          MakeWaypoint("<&\"'>", {-89.99999f, -179.99998f})};
    contents.Route = {MakeWaypoint("R1", {1e-7f, -0.1f}), MakeWaypoint("R2", {0.0f, 0.0f})};
    contents.Track = {MakeWaypoint("19-12-96  14:03:27", {52.1f, 4.2f}),
                      MakeWaypoint("", {52.2f, 4.3f})};
    std::size_t skipped = 0;
    std::string document = exchange::GpxDocument(contents, skipped);
    EXPECT_EQ(skipped, 0u);
    EXPECT_NE(document.find("<time>1996-12-19T14:03:27Z</time>"), std::string::npos);
    EXPECT_NE(document.find("xmlns=\"http://www.topografix.com/GPX/1/1\""), std::string::npos);

    exchange::GpxParse parse = exchange::ParseGpx(document);
    ASSERT_FALSE(parse.Error) << *parse.Error;
    EXPECT_EQ(parse.Contents.Waypoints, contents.Waypoints);
    EXPECT_EQ(parse.Contents.Route, contents.Route);
    EXPECT_EQ(parse.Contents.Track, contents.Track);
}

// The order of the elements in a point (time before name) is the schema's; a strict reader
// refuses another.
TEST(GpxXml, WrittenDocumentHasTheSchemasOrder) {
    exchange::GpxContents contents;
    // 180 east must appear as -180 in the document. For that reason this point is compared as text
    // here and would not read back as the same record.
    contents.Waypoints = {MakeWaypoint("Dateline", {-16.5f, 180.0f})};
    contents.Route = {MakeWaypoint("R1", {1.5f, -2.25f})};
    // A track name that parses as a time label is written twice, as <time> and unchanged as
    // <name>; the round trip gets its name back from the latter.
    contents.Track = {MakeWaypoint("19-12-96  14:03:27", {52.1f, 4.2f})};
    std::size_t skipped = 0;
    EXPECT_EQ(exchange::GpxDocument(contents, skipped),
              R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="VOYAGO">
  <wpt lat="-16.5" lon="-180">
    <name>Dateline</name>
  </wpt>
  <rte>
    <rtept lat="1.5" lon="-2.25">
      <name>R1</name>
    </rtept>
  </rte>
  <trk>
    <trkseg>
      <trkpt lat="52.1" lon="4.2">
        <time>1996-12-19T14:03:27Z</time>
        <name>19-12-96  14:03:27</name>
      </trkpt>
    </trkseg>
  </trk>
</gpx>
)");
}

// Each piece of the track is its own <trkseg>; a piece left without a writable point writes no
// empty segment.
TEST(GpxXml, EachPieceOfTheTrackIsItsOwnSegment) {
    exchange::GpxContents contents;
    contents.Track = {MakeWaypoint("a", {1, 2}), MakeWaypoint("b", {1, 3}),
                      MakeWaypoint("c", {1, 200}), MakeWaypoint("d", {2, 2}),
                      MakeWaypoint("e", {2, 3})};
    // The breaks cut the five points into a and b, then c alone, then d and e. Longitude 200 makes
    // c unwritable, so its piece vanishes and two segments remain.
    contents.TrackBreaks = {2, 3};
    std::size_t skipped = 0;
    const std::string document = exchange::GpxDocument(contents, skipped);
    EXPECT_EQ(skipped, 1u);
    std::vector<std::string> segments;
    for (std::size_t at = document.find("<trkseg>"); at != std::string::npos;
         at = document.find("<trkseg>", at + 1)) {
        const std::size_t end = document.find("</trkseg>", at);
        std::string names;
        // Collects the names between this segment's tags. The 6 is the length of "<name>", so n +
        // 6 is the first letter of the name, which is enough for one-letter names. When no name is
        // left, find returns npos, which is not below end, and the loop stops.
        for (std::size_t n = document.find("<name>", at); n < end;
             n = document.find("<name>", n + 1)) {
            names += document[n + 6];
        }
        segments.push_back(names);
    }
    EXPECT_EQ(segments, (std::vector<std::string>{"ab", "de"})) << document;
    EXPECT_EQ(document.find("<trk>"), document.rfind("<trk>"));  // one track
}

TEST(GpxXml, UnwritablePointsAreLeftOutAndCounted) {
    exchange::GpxContents contents;
    contents.Waypoints = {MakeWaypoint("ok", {1, 2}), MakeWaypoint("bad", {95, 2})};
    contents.Track = {MakeWaypoint("", {1, 200})};
    std::size_t skipped = 0;
    // The writer's count covers waypoints and track together: latitude 95 and longitude 200 give
    // 2. Reading back then finds no track points and no route, although the contents were written
    // with a track.
    exchange::GpxParse parse = exchange::ParseGpx(exchange::GpxDocument(contents, skipped));
    EXPECT_EQ(skipped, 2u);
    EXPECT_EQ(Names(parse.Contents.Waypoints), std::vector<std::string>{"ok"});
    EXPECT_TRUE(parse.Contents.Track.empty());
    EXPECT_FALSE(parse.Contents.HasRoute);
}

}  // namespace
