/*
 * Works out how AIS targets appear on the screen and which one lies under a point. TargetSymbols
 * moves each watched target to its estimated present position, then builds its outline, leader
 * line and label text in pixels. PlaceLabels works on that list afterwards and decides which
 * labels are shown, and TargetAt searches the same list by symbol position. The order of the
 * watch's views carries through to the symbols and so settles which label wins.
 */
#include "ais/target_figures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ais/cpa.h"

namespace ais {
namespace {

// Screen pixels grow to the south: a bearing turns clockwise from up.
Pixel Turned(Pixel centre, double bearingDegrees, double forward, double right) {
    const double a = bearingDegrees * std::numbers::pi / 180.0;
    const double s = std::sin(a);
    const double c = std::cos(a);
    // Forward runs along the bearing and right is 90 degrees clockwise from it. At bearing 90 the
    // sine is 1 and the cosine 0, so forward 10 adds 10 to x and right 10 adds 10 to y, which is
    // down.
    return {centre.x + forward * s + right * c, centre.y - forward * c + right * s};
}

// The corners of the shape in drawing order. Only the vessel's triangle turns with `direction`;
// the diamond and the square stay upright.
std::vector<Pixel> Outline(SymbolShape shape, Pixel at, double direction, double size) {
    switch (shape) {
        case SymbolShape::AidToNavigation:
            return {
                {at.x, at.y - size}, {at.x + size, at.y}, {at.x, at.y + size}, {at.x - size, at.y}};
        case SymbolShape::BaseStation: {
            const double half = size * 0.7;
            return {{at.x - half, at.y - half},
                    {at.x + half, at.y - half},
                    {at.x + half, at.y + half},
                    {at.x - half, at.y + half}};
        }
        case SymbolShape::Vessel:
            break;
    }
    return {Turned(at, direction, size, 0.0), Turned(at, direction, -size * 0.7, size * 0.6),
            Turned(at, direction, -size * 0.7, -size * 0.6)};
}

SymbolShape ShapeOf(TargetKind kind) {
    switch (kind) {
        case TargetKind::AidToNavigation:
            return SymbolShape::AidToNavigation;
        case TargetKind::BaseStation:
            return SymbolShape::BaseStation;
        default:
            return SymbolShape::Vessel;
    }
}

}  // namespace

std::vector<TargetSymbol> TargetSymbols(const TargetTable& targets, const AisWatch& watch,
                                        double now, const PixelOf& pixelOf, double size) {
    std::vector<TargetSymbol> symbols;
    symbols.reserve(watch.Views().size());
    for (const TargetView& view : watch.Views()) {
        const Target* t = targets.Find(view.mmsi);
        // Lat and Lon are dereferenced below, so targets without a position must be skipped first.
        if (t == nullptr || !t->HasPosition()) {
            continue;
        }
        TargetSymbol symbol;
        symbol.mmsi = view.mmsi;
        symbol.shape = ShapeOf(t->Kind);
        // Danger outranks loss: a target that is both is shown as dangerous.
        symbol.tone = view.dangerous ? SymbolTone::Dangerous
                      : view.lost    ? SymbolTone::Lost
                                     : SymbolTone::Normal;
        // A vessel lacking speed or course gets speed 0 below and so stays where it was reported,
        // as do aids and base stations.
        const bool moving = symbol.shape == SymbolShape::Vessel && t->Sog && t->Cog;
        const Motion reported{*t->Lat, *t->Lon, moving ? *t->Sog : 0.0, t->Cog.value_or(0.0),
                              t->PositionTime};
        // A position time ahead of `now` counts as age 0, so nothing is moved backwards, and an
        // old position is carried on no further than kLostAfter.
        const double age = std::clamp(now - t->PositionTime, 0.0, TargetTable::kLostAfter);
        const Motion here = CarriedForward(reported, age);
        symbol.at = pixelOf(here.lat, here.lon);
        // The heading is where the bow points, so it goes before the course; with neither, the
        // symbol points up.
        const double direction =
            t->Heading ? static_cast<double>(*t->Heading) : t->Cog.value_or(0.0);
        symbol.outline = Outline(symbol.shape, symbol.at, direction, size);
        if (moving && *t->Sog > 0.0) {
            // Starts from the present position, not the reported one, so that the leader begins at
            // the symbol.
            const Motion ahead = CarriedForward(here, kLeaderSeconds);
            symbol.hasLeader = true;
            symbol.leaderEnd = pixelOf(ahead.lat, ahead.lon);
        }
        symbol.label = t->Label();
        symbols.push_back(std::move(symbol));
    }
    return symbols;
}

// Goes through the symbols once in their order and shows a label only if it overlaps no label
// shown before. Hidden labels take no room, so they do not block later ones.
void PlaceLabels(std::vector<TargetSymbol>& symbols,
                 const std::function<double(const std::string&)>& width, double height) {
    struct Box {
        double left, top, right, bottom;
    };
    std::vector<Box> taken;
    for (TargetSymbol& symbol : symbols) {
        const double left = symbol.at.x + height * 0.8;
        const Box box{left, symbol.at.y - height / 2, left + width(symbol.label),
                      symbol.at.y + height / 2};
        const bool covers = std::any_of(taken.begin(), taken.end(), [&](const Box& other) {
            // Strict comparisons: boxes that merely touch at an edge do not count as overlapping.
            return box.left < other.right && other.left < box.right && box.top < other.bottom &&
                   other.top < box.bottom;
        });
        symbol.labelShown = !covers;
        if (!covers) {
            taken.push_back(box);
        }
    }
}

// The MMSI of the nearest symbol within `radius`, or 0 when there is none.
std::uint32_t TargetAt(const std::vector<TargetSymbol>& symbols, Pixel point, double radius) {
    std::uint32_t found = 0;
    double best = radius;
    for (const TargetSymbol& symbol : symbols) {
        const double d = std::hypot(symbol.at.x - point.x, symbol.at.y - point.y);
        // A distance equal to the radius still counts, and of two equally near symbols the later
        // one wins.
        if (d <= best) {
            best = d;
            found = symbol.mmsi;
        }
    }
    return found;
}

}  // namespace ais
