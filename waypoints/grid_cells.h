#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "nav/message_sink.h"
#include "nav/position.h"

// The cell texts shared by the two list grids (waypoints from here, route legs) and the grids'
// text form for the clipboard.
namespace waypoints {

inline constexpr int kGridColumns = 7;
inline constexpr int kDistanceColumn = 5;
using GridRow = std::array<std::string, kGridColumns>;
using GridRows = std::vector<GridRow>;

// What a grid is computed from when its window opens.
struct GridInputs {
    nav::Position Current;   // the vessel's position
    float Speed = 0.0f;      // knots; 0 leaves the time cells empty
    float Variation = 0.0f;  // the effective magnetic variation, east positive
    float DistanceFactor = 1.0f;
    std::string DistanceUnit = "Nm";
};

// The planned speed when it is set, otherwise the speed over ground.
float GridSpeed(float vesselSpeed, float speedKnots);

// "", "Latitude", "Longitude", "Magnetic", "True", the unit, "Time".
GridRow GridHeader(std::string_view distanceUnit);

// "52° 12.35' N": whole degrees, minutes with "#0.00", the hemisphere letter.
std::string LatitudeCell(float lat);
std::string LongitudeCell(float lon);

// "123.4°": "##0.0" and the degree sign.
std::string BearingCell(float course);

// Hours as "3:07": whole hours, then the minutes rounded to two digits (59.6 minutes make the
// next hour, never ":60"). Empty for a negative, endless or absurdly long time.
std::string TimeCell(double hours);

// Each cell followed by a tab, each row by a carriage return and line feed.
std::string GridClipboardText(const GridRows& rows);

// A sink that passes each distinct message on once, so that a grid of thousands of rows with
// an impossible latitude does not show the same box thousands of times.
class OnceEachSink {
  public:
    explicit OnceEachSink(const nav::MessageSink& target) : target_(target) {}
    nav::MessageSink Sink();

  private:
    const nav::MessageSink& target_;
    std::vector<std::string> reported_;
};

}  // namespace waypoints
