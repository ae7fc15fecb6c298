#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nav/position.h"
#include "nmea/clock.h"
#include "waypoints/waypoint_record.h"

// The fixed-column text lines of the Garmin exchange files: waypoint lines (".SWP"), route
// lines (".RWP", a waypoint line after the route number) and track lines (".TWP", read only).
// Columns count bytes from 1; the degree sign is the Windows-1252 byte 0xB0.
namespace waypoints {

inline constexpr char kGarminDegree = '\xB0';
inline constexpr int kMinRouteId = 0;
inline constexpr int kMaxRouteId = 99;
inline constexpr int kRouteIdCancelled = -1;
inline constexpr const char* kRouteIdRange = "Routenr must be from 0 - 99";

// "052°22.408'N 004°54.000'E": a position in columns 8 to 32 of a waypoint line. Minutes that
// round to 60.000 carry into the degrees. Nullopt for a latitude or longitude that is not finite
// or lies beyond 90 or 180 degrees, which would shift every column after it.
std::optional<std::string> GarminPositionText(nav::Position position);

// A whole waypoint line ending in CR LF: the identifier (the first 6 characters of the cleaned
// name), the position, the date "yy-mm-dd" and "hh:ss" (hour and seconds) of `now`, the comment
// (the first 20 characters of the cleaned name). Nullopt as for GarminPositionText.
std::optional<std::string> WaypointLine(std::string_view cleanedName, nav::Position position,
                                        const nmea::LocalDateTime& now);

// The route number (one digit for 0-9, two for 10-99), a space and the waypoint line.
std::optional<std::string> RouteLine(int routeId, std::string_view cleanedName,
                                     nav::Position position, const nmea::LocalDateTime& now);

// The number that a column range starts with (leading spaces skipped, "." as decimal point);
// 0 when the range holds nothing numeric, lies beyond the line or reads as no finite number.
double ColumnValue(std::string_view line, int firstColumn, int lastColumn);

// The waypoint of an ".SWP" line: the name from columns 1 to 6, the position from the columns
// that WaypointLine writes. A blank line gives an empty name at 0°N 0°E; a latitude or longitude
// too large for a single ("9E99" minutes) reads as 0.
WaypointRecord SwpWaypoint(std::string_view line);

struct RwpEntry {
    int RouteId = 0;
    WaypointRecord Entry;
};

// The route entry of an ".RWP" line, which must start with a route number: a digit, then a
// digit or a space. Nullopt for any other line (blank, header), so that it adds no leg.
std::optional<RwpEntry> RwpRouteEntry(std::string_view line);

// The position of a ".TWP" line.
nav::Position TwpPosition(std::string_view line);

// Whether a line holds a position where its layout puts one, and if not why.
enum class LineCheck {
    Position,  // digits, degree sign, minutes and hemisphere letter in their places, in range
    Blank,     // empty or only blanks: passed over
    Header,    // text without a degree sign (a heading, a comment): passed over
    Faulty,    // anything else: passed over and counted
};

struct LineVerdict {
    LineCheck Check = LineCheck::Faulty;
    std::string Reason;  // for Faulty: "columns 8 to 19 are no latitude", "latitude 90° or more"
};

// The checks of the three layouts: ".SWP" lines (`shift` 0), ".RWP" lines (`shift` 2 or 3, the
// route number's width and its space) and ".TWP" lines. A position is degrees (three digits),
// the degree sign (a track line may have a blank there), minutes "00.000" below 60 and the
// hemisphere letter; its latitude must be below 90 degrees and its longitude below 180. A
// heading is printable text with no degree sign and no digit where the latitude begins.
LineVerdict CheckWaypointLine(std::string_view line, int shift = 0);
LineVerdict CheckTwpLine(std::string_view line);

// The route id dialog's check: the value of the text, refused ("Routenr must be from 0 - 99")
// below 0 or above 99, otherwise rounded to a whole number, half-way values to the even one.
struct RouteIdResult {
    std::optional<int> RouteId;
    std::string Message;  // when refused
};
RouteIdResult ReadRouteId(std::string_view text);

}  // namespace waypoints
