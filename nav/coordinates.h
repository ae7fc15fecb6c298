#pragma once

#include <string>
#include <string_view>

#include "nav/position.h"

// Positions typed as degrees, minutes and hemisphere letter, and shown the same way.
namespace nav {

// The texts of one position entry group: the six boxes latd, latm, latns, lond, lonm, lonwe
// (a window with two positions has two groups, names ending in 1 and 2).
struct PositionBoxes {
    std::string latd;   // latitude degrees
    std::string latm;   // latitude minutes, decimals allowed
    std::string latns;  // "N" or "S"
    std::string lond;   // longitude degrees
    std::string lonm;   // longitude minutes
    std::string lonwe;  // "W" or "E"
};

struct ReadPositionResult {
    bool ok = false;
    Position position;  // when ok
    std::string
        message;  // when not ok: the text of the message box, e.g. "Latitude must be N or S"
};

// Checks the boxes in a fixed order and stops at the first failure: latns, lonwe, then the
// degrees and minutes boxes (latd, lond, latm, lonm), each reset to "0" in `boxes` when its text
// is not numeric before its range is checked ("27,72" with one decimal comma is numeric).
// Degrees and minutes must not be negative ("Latitude must not be negative, use N or S": the
// hemisphere letter gives the sign) and must be below 90, 180 and 60, and so must the latitude
// and longitude they make. `suffix` ("", "1" or "2") follows
// the first word of a message: "Longitude 1 must be less 60 minutes".
ReadPositionResult ReadPosition(PositionBoxes& boxes, std::string_view suffix = "");

// Fills the boxes from a position: hemisphere letter, whole degrees, minutes with "#0.00".
void ShowPosition(PositionBoxes& boxes, Position position);

// One line: "52° 30.00' N / 4° 15.00' W".
std::string FormatPosition(Position position);

// The size of an angle as whole degrees and minutes rounded half away from zero to `decimals`
// places (as FormatFixed rounds). Minutes that round to 60 carry into the degrees, so 52.999999
// gives 53 and 0. Formatting `minutes` with the same number of decimals needs no more rounding.
// The hemisphere (the sign) is the caller's. Infinity and NaN come back as degrees, minutes 0.
struct DegreesMinutes {
    double degrees = 0.0;  // a whole number
    double minutes = 0.0;  // 0 to below 60
};
DegreesMinutes SplitDegrees(double angle, int decimals);

}  // namespace nav
