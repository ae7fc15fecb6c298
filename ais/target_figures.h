#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ais/targets.h"
#include "ais/watch.h"

// What the map windows draw for each target, in their own pixels: a small triangle pointing
// along the heading (the course over ground when no heading is known) with a line ahead for six
// minutes of its course and speed, a diamond for an aid to navigation, a square for a base
// station; grey when lost, red when dangerous; the name (or MMSI) beside it where there is room.
namespace ais {

struct Pixel {
    double x = 0.0;
    double y = 0.0;
};

enum class SymbolShape { Vessel, AidToNavigation, BaseStation };
enum class SymbolTone { Normal, Lost, Dangerous };

struct TargetSymbol {
    std::uint32_t mmsi = 0;
    SymbolShape shape = SymbolShape::Vessel;
    SymbolTone tone = SymbolTone::Normal;
    Pixel at;                    // where the target is now
    std::vector<Pixel> outline;  // the symbol's corners, closed
    bool hasLeader = false;
    Pixel leaderEnd;  // six minutes ahead
    std::string label;
    bool labelShown = false;
};

// Maps degrees (lat, lon) to the window's pixels.
using PixelOf = std::function<Pixel(double lat, double lon)>;

inline constexpr double kLeaderSeconds = 6 * 60.0;

// The symbols of every target with a position, each carried from its report to `now` (at most
// as far as a lost target's last six minutes); `size` is the symbol's half length in pixels.
std::vector<TargetSymbol> TargetSymbols(const TargetTable& targets, const AisWatch& watch,
                                        double now, const PixelOf& pixelOf, double size);

// Chooses the labels to show: each label (its box `width` x `height` pixels to the right of its
// symbol) in the watch's order (dangerous and near first) unless it would cover one already
// chosen.
void PlaceLabels(std::vector<TargetSymbol>& symbols,
                 const std::function<double(const std::string&)>& width, double height);

// The target whose symbol lies within `radius` pixels of `point`, nearest first; 0 for none.
std::uint32_t TargetAt(const std::vector<TargetSymbol>& symbols, Pixel point, double radius);

}  // namespace ais
