#pragma once

namespace nav {

// A latitude and a longitude in decimal degrees, north and east positive, stored as singles.
// (0, 0) means "no position" wherever a position may be absent (no fix, no mark, no go-to).
struct Position {
    float lat = 0.0f;
    float lon = 0.0f;

    bool IsSet() const { return lat != 0.0f || lon != 0.0f; }
    friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace nav
