/*
 * Turns numbers into the texts of the grid cells and joins finished rows into one clipboard
 * string. Latitude and longitude share one formatter and differ only in their hemisphere letters.
 * The message filter remembers seen texts in its object, so sinks made from the same object share
 * that memory.
 */
#include "waypoints/grid_cells.h"

#include <algorithm>
#include <cmath>

#include "nav/coordinates.h"
#include "nav/number_text.h"
#include "nav/units.h"

namespace waypoints {
namespace {

std::string AngleCell(double angle, char positive, char negative) {
    // The sign shows only in the letter: -52.5 becomes 52 degrees, 30.00 minutes and the negative
    // letter.
    nav::DegreesMinutes parts = nav::SplitDegrees(std::fabs(angle), 2);
    std::string cell = nav::FormatPattern(parts.degrees, "#0");
    cell += nav::kDegreeSign;
    cell += ' ';
    cell += nav::FormatPattern(parts.minutes, "#0.00");
    cell += "' ";
    cell += angle < 0 ? negative : positive;
    return cell;
}

}  // namespace

float GridSpeed(float vesselSpeed, float speedKnots) {
    return vesselSpeed != 0.0f ? vesselSpeed : speedKnots;
}

GridRow GridHeader(std::string_view distanceUnit) {
    return {"", "Latitude", "Longitude", "Magnetic", "True", std::string(distanceUnit), "Time"};
}

std::string LatitudeCell(float lat) {
    return AngleCell(lat, 'N', 'S');
}

std::string LongitudeCell(float lon) {
    return AngleCell(lon, 'E', 'W');
}

std::string BearingCell(float course) {
    return nav::FormatPattern(course, "##0.0") + std::string(nav::kDegreeSign);
}

std::string TimeCell(double hours) {
    // Written as a negation so that NaN, which fails the comparisons, also gives an empty cell.
    if (!(hours >= 0.0 && hours < 1e12)) {
        return {};
    }
    // Rounding the total before splitting it lets the carry work: 1.995 hours are 119.7 minutes,
    // rounded to 120, hence 2:00.
    auto minutes = static_cast<long long>(std::llround(hours * 60.0));
    return std::to_string(minutes / 60) + ":" + nav::FormatPattern(minutes % 60, "00");
}

std::string GridClipboardText(const GridRows& rows) {
    std::string text;
    for (const GridRow& row : rows) {
        for (const std::string& cell : row) {
            text += cell;
            text += '\t';
        }
        text += "\r\n";
    }
    return text;
}

nav::MessageSink OnceEachSink::Sink() {
    // The sink holds a pointer to this object, which must outlive it.
    return [this](std::string_view message) {
        if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) {
            return;
        }
        reported_.emplace_back(message);
        nav::Report(target_, message);
    };
}

}  // namespace waypoints
