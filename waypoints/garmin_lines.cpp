#include "waypoints/garmin_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "nav/coordinates.h"
#include "nav/number_text.h"

namespace waypoints {
namespace {

constexpr std::size_t kIdentifierLength = 6;
// The name is written twice in a line, its first 6 characters as the identifier and its first 20
// at the end.
constexpr std::size_t kCommentLength = 20;
// Where the minutes' decimal points of a waypoint line fall (0-based).
constexpr std::size_t kLatPointIndex = 13;
// Counted from the line's start: identifier 0 to 5, a space, degrees 7 to 9, the degree byte at
// 10, minutes from 11 and their point at 13. The longitude repeats this 13 characters later, which
// gives 26.
constexpr std::size_t kLonPointIndex = 26;

// "052°22.408'N": degrees "000", the degree byte, minutes "00.000", "'", the hemisphere.
void AppendAngle(std::string& out, double angle, char positive, char negative) {
    nav::DegreesMinutes parts = nav::SplitDegrees(angle, 3);
    out += nav::FormatPattern(parts.degrees, "000");
    out += kGarminDegree;
    out += nav::FormatPattern(parts.minutes, "00.000");
    out += '\'';
    out += angle < 0 ? negative : positive;
}

bool Writable(double angle, double limit) {
    return std::isfinite(angle) && std::fabs(angle) <= limit;
}

// A year is cut to its last two digits: 2024 gives "24".
std::string TwoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// Both columns are counted from 1 and inclusive: columns 2 to 5 of "ABC" give "BC". The test on
// the start is needed because substr throws when it lies beyond the end.
std::string_view Columns(std::string_view line, int first, int last) {
    auto start = static_cast<std::size_t>(first - 1);
    if (start >= line.size()) {
        return {};
    }
    return line.substr(start, static_cast<std::size_t>(last - first + 1));
}

char Column(std::string_view line, int column) {
    auto index = static_cast<std::size_t>(column - 1);
    return index < line.size() ? line[index] : ' ';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An angle from its degrees and minutes columns, negative when the hemisphere column holds
// `negative`.
float AngleAt(std::string_view line, int degrees, int minutes, int hemisphere, char negative) {
    // Degrees "052" and minutes "22.408" give 52 + 22.408 / 60, about 52.3735.
    double angle =
        ColumnValue(line, degrees, degrees + 2) + ColumnValue(line, minutes, minutes + 5) / 60.0;
    auto single = static_cast<float>(Column(line, hemisphere) == negative ? -angle : angle);
    // "9E99" reads as a number but as no single.
    return std::isfinite(single) ? single : 0.0f;
}

// The waypoint whose identifier starts in `column` (1 for ".SWP" lines); the other fields follow
// at the waypoint line's offsets.
WaypointRecord WaypointAt(std::string_view line, int column) {
    const int shift = column - 1;
    WaypointRecord record;
    std::string_view identifier = Columns(line, column, column + 5);
    // A short line copies fewer characters, and the rest of the name stays as the new record had
    // it.
    std::copy(identifier.begin(), identifier.end(), record.Name.begin());
    record.Lat = AngleAt(line, 8 + shift, 12 + shift, 19 + shift, 'S');
    record.Lon = AngleAt(line, 21 + shift, 25 + shift, 32 + shift, 'W');
    return record;
}

bool Blank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Printable Windows-1252 text: a heading or a comment, not bytes of another kind of file.
bool Printable(std::string_view line) {
    return std::all_of(line.begin(), line.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 0x20 && byte < 0x7F) || byte >= 0xA0 || c == '\t';
    });
}

// "ddd°mm.mmm" then the hemisphere letter `at` columns after the degrees start; the text of the
// reason when it is not that, or beyond `limit` degrees.
std::optional<std::string> AngleFault(std::string_view line, int degrees, int minutes,
                                      int hemisphere, std::string_view signs, const char* letters,
                                      double limit, const char* name) {
    auto place = [&] {
        return "columns " + std::to_string(degrees) + " to " + std::to_string(hemisphere) +
               " are no " + name;
    };
    for (int column : {degrees, degrees + 1, degrees + 2, minutes, minutes + 1, minutes + 3,
                       minutes + 4, minutes + 5}) {
        if (!IsDigit(Column(line, column))) {
            return place();
        }
    }
    const char letter = Column(line, hemisphere);
    if (signs.find(Column(line, degrees + 3)) == std::string_view::npos ||
        Column(line, minutes + 2) != '.' || (letter != letters[0] && letter != letters[1])) {
        return place();
    }
    const double whole = ColumnValue(line, degrees, degrees + 2);
    const double parts = ColumnValue(line, minutes, minutes + 5);
    if (parts >= 60.0) {
        return std::string(name) + " minutes 60 or more";
    }
    if (whole + parts / 60.0 >= limit) {
        return std::string(name) + " " + std::to_string(static_cast<int>(limit)) + "\u00B0 or more";
    }
    return std::nullopt;
}

// The columns of one layout's position; `signs` are what may stand after the degrees.
struct PositionColumns {
    int latDegrees, latMinutes, latHemisphere;
    int lonDegrees, lonMinutes, lonHemisphere;
    std::string_view signs;
};

LineVerdict CheckPosition(std::string_view line, const PositionColumns& at) {
    if (Blank(line)) {
        return {LineCheck::Blank, {}};
    }
    // A heading or a comment: text, with neither a degree sign nor a first degree digit.
    if (Printable(line) && line.find(kGarminDegree) == std::string_view::npos &&
        !IsDigit(Column(line, at.latDegrees))) {
        return {LineCheck::Header, {}};
    }
    if (auto fault = AngleFault(line, at.latDegrees, at.latMinutes, at.latHemisphere, at.signs,
                                "NS", 90.0, "latitude")) {
        return {LineCheck::Faulty, *fault};
    }
    if (auto fault = AngleFault(line, at.lonDegrees, at.lonMinutes, at.lonHemisphere, at.signs,
                                "EW", 180.0, "longitude")) {
        return {LineCheck::Faulty, *fault};
    }
    return {LineCheck::Position, {}};
}

}  // namespace

LineVerdict CheckWaypointLine(std::string_view line, int shift) {
    static constexpr char kDegree[] = {kGarminDegree, '\0'};
    return CheckPosition(line, {8 + shift, 12 + shift, 19 + shift, 21 + shift, 25 + shift,
                                32 + shift, std::string_view(kDegree, 1)});
}

// Track lines leave the column after the degrees to the writer: a degree sign or a blank.
LineVerdict CheckTwpLine(std::string_view line) {
    static constexpr char kDegreeOrBlank[] = {kGarminDegree, ' ', '\0'};
    return CheckPosition(line, {1, 5, 12, 14, 18, 25, std::string_view(kDegreeOrBlank, 2)});
}

std::optional<std::string> GarminPositionText(nav::Position position) {
    if (!Writable(position.lat, 90.0) || !Writable(position.lon, 180.0)) {
        return std::nullopt;
    }
    std::string text;
    AppendAngle(text, position.lat, 'N', 'S');
    text += ' ';
    AppendAngle(text, position.lon, 'E', 'W');
    return text;
}

std::optional<std::string> WaypointLine(std::string_view cleanedName, nav::Position position,
                                        const nmea::LocalDateTime& now) {
    std::optional<std::string> positionText = GarminPositionText(position);
    if (!positionText) {
        return std::nullopt;
    }
    std::string name(cleanedName.substr(0, kNameLength));
    // Padding keeps the later fields in their columns: "HOME" fills the identifier with two spaces
    // behind it, where an unpadded name would pull the position to the left.
    name.resize(kNameLength, ' ');
    std::string line = name.substr(0, kIdentifierLength);
    line += ' ';
    line += *positionText;
    line += ' ';
    line += TwoDigits(now.Year) + "-" + TwoDigits(now.Month) + "-" + TwoDigits(now.Day);
    line += ' ';
    line += TwoDigits(now.Hour) + ":" + TwoDigits(now.Second);
    line += ' ';
    line += name.substr(0, kCommentLength);
    // Whatever the number formatting did, the minutes' decimal points are "."s.
    line[kLatPointIndex] = '.';
    line[kLonPointIndex] = '.';
    line += "\r\n";
    return line;
}

std::optional<std::string> RouteLine(int routeId, std::string_view cleanedName,
                                     nav::Position position, const nmea::LocalDateTime& now) {
    std::optional<std::string> line = WaypointLine(cleanedName, position, now);
    if (!line || routeId < kMinRouteId || routeId > kMaxRouteId) {
        return std::nullopt;
    }
    return std::to_string(routeId) + " " + *line;
}

double ColumnValue(std::string_view line, int firstColumn, int lastColumn) {
    double value = nav::ValueOf(Columns(line, firstColumn, lastColumn));
    // Infinite or undefined values would spread through the angle sum, so they count as 0 here.
    return std::isfinite(value) ? value : 0.0;
}

WaypointRecord SwpWaypoint(std::string_view line) {
    return WaypointAt(line, 1);
}

std::optional<RwpEntry> RwpRouteEntry(std::string_view line) {
    // The number has one digit and a space, or two digits. In "5 ABC" the identifier starts in
    // column 3, in "12 ABC" in column 4.
    if (line.size() < 2 || !IsDigit(line[0]) || !(line[1] == ' ' || IsDigit(line[1]))) {
        return std::nullopt;
    }
    const bool oneDigit = line[1] == ' ';
    RwpEntry entry;
    entry.RouteId = oneDigit ? line[0] - '0' : (line[0] - '0') * 10 + (line[1] - '0');
    entry.Entry = WaypointAt(line, oneDigit ? 3 : 4);
    return entry;
}

nav::Position TwpPosition(std::string_view line) {
    // These lines have no identifier and no space after it, so each column is 7 less than in a
    // waypoint line: 8, 12 and 19 become 1, 5 and 12.
    return {AngleAt(line, 1, 5, 12, 'S'), AngleAt(line, 14, 18, 25, 'W')};
}

RouteIdResult ReadRouteId(std::string_view text) {
    double value = nav::ValueOf(text);
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!(value >= kMinRouteId && value <= kMaxRouteId)) {
        return {std::nullopt, kRouteIdRange};
    }
    // In the default rounding mode halves go to the even number, so 2.5 gives 2 and 3.5 gives 4.
    return {static_cast<int>(std::nearbyint(value)), {}};
}

}  // namespace waypoints
