#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "waypoints/waypoint_record.h"

// How GPX points become the program's records and back, without any XML: names, positions,
// numbers and the track labels' times.
namespace exchange {

// What one GPX file holds for the program: its waypoints, its first route and its track points
// (every segment of every track, in order).
struct GpxContents {
    std::vector<waypoints::WaypointRecord> Waypoints;
    std::vector<waypoints::WaypointRecord> Route;
    std::vector<waypoints::WaypointRecord> Track;
    // The indices of Track's points that start a new piece (a new <trkseg>), in order; point 0
    // starts the first piece without being listed.
    std::vector<std::size_t> TrackBreaks{};
    bool HasRoute = false;          // the file has a <rte>, even an empty one
    std::size_t Skipped = 0;        // points whose position is no number or lies off the globe
    std::size_t RoutesLeftOut = 0;  // the <rte>s after the first, which are not read
};

// A coordinate attribute: a decimal number, blanks around it allowed, read straight to the
// nearest single, within `limit` degrees (90 for a latitude, 180 for a longitude). Nullopt for
// anything else.
std::optional<float> GpxCoordinate(std::string_view text, double limit);

// A point's record: the position from the two attributes, the name as Windows-1252 with "?" for
// what it cannot hold, control characters (line feeds, tabs) as spaces, blanks around it dropped,
// cut to 25 characters. Nullopt when the position
// cannot be read or lies off the globe.
std::optional<waypoints::WaypointRecord> GpxPoint(std::string_view latText,
                                                  std::string_view lonText, std::string_view name);

// True when the record's position can be written: both finite, within 90 and 180 degrees.
bool GpxWritable(const waypoints::WaypointRecord& record);

// A coordinate as plain decimal text (GPX allows no exponent) with the fewest digits that read
// back to the same single: "52.37346", "-4.25", "0".
std::string GpxNumber(float value);

// A longitude as GpxNumber writes it, except that 180°E is written as the same meridian -180:
// GPX allows -180 <= lon < 180, and a strict reader refuses the whole file for one 180.
std::string GpxLongitude(float lon);

// A track label "19-12-96  14:03:27" (date, two spaces, time) as a GPX time
// "1996-12-19T14:03:27Z"; two-digit years from 80 are 19xx, below 80 20xx. Nullopt when the label
// holds no real date and time.
std::optional<std::string> GpxTimeFromLabel(std::string_view label);

// A GPX time ("2026-12-21T02:03:04Z", fractions of a second and an offset "+01:00" allowed) as a
// track label in UTC, "21-12-26  02:03:04". Nullopt when it does not read as a date and time.
std::optional<std::string> LabelFromGpxTime(std::string_view time);

// "The file holds 3 routes; only the first was loaded", for the routes after the first.
std::string RoutesLeftOutText(std::size_t leftOut);

// "3 points have no position on the globe; they were skipped".
std::string SkippedText(std::size_t skipped);

}  // namespace exchange
