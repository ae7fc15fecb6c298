#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exchange/gpx_rules.h"

// GPX documents read (versions 1.0 and 1.1) and written (1.1) with Qt's XML streams.
namespace exchange {

struct GpxParse {
    GpxContents Contents;
    // What is wrong with the document and on which line the reader found it
    // ("line 7: Opening and ending tag mismatch."); the contents are then to be dropped.
    std::optional<std::string> Error;
};

// Every <wpt>, the first <rte>'s <rtept>s and every <trk>/<trkseg>/<trkpt> of the document, each
// segment a piece of the track (TrackBreaks); the other <rte>s are counted in RoutesLeftOut. A
// track point's label is its <name>, or else its <time> as "dd-mm-yy  hh:mm:ss" in UTC. Points
// without a position on the globe are counted in Skipped. Elements of other namespaces
// (extensions) are passed over.
GpxParse ParseGpx(std::string_view bytes);

// A GPX 1.1 document in UTF-8 of the waypoints as <wpt>, the route as one <rte> (none when it is
// empty) and the track as one <trk> with one <trkseg> (none when it is empty), each track point's
// label in <name> and, where it reads as a date and time, in <time>. Records that GpxWritable
// refuses are left out and counted in `skipped`.
std::string GpxDocument(const GpxContents& contents, std::size_t& skipped);

}  // namespace exchange
