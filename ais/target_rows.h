#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ais/targets.h"
#include "ais/watch.h"

// The AIS targets window's table, as texts: one row per target in the watch's order (dangerous
// first, then by range).
namespace ais {

inline constexpr std::array<std::string_view, 10> kColumnTitles{
    "MMSI", "Name", "Type", "Range", "Bearing", "CPA", "TCPA", "Speed", "Course", "Last heard"};

struct TargetRow {
    std::uint32_t mmsi = 0;
    std::array<std::string, 10> cells;
    bool dangerous = false;
    bool lost = false;
};

// What kind of station, with the ship type's group for a vessel ("Sailing", "Cargo", ...).
std::string TypeText(const Target& target);
// "12 s", "3 min".
std::string HeardText(double secondsAgo);

// Range and CPA in the distance unit (its factor and name), TCPA in minutes, speed in knots.
std::vector<TargetRow> TargetRows(const TargetTable& targets, const AisWatch& watch, double now,
                                  float distanceFactor);

}  // namespace ais
