/*
 * Turns the watch's views and the target table into the texts of a table, ten cells a row.
 * TargetRows walks the views in the order the watch sorted them, looks each MMSI up in the table
 * for the name, type, speed and course, and takes range, bearing, CPA and TCPA from the view.
 * Figures that are not known leave their cells empty rather than showing a zero.
 */
#include "ais/target_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace ais {
namespace {

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The remainder is taken after rounding, so 359.7 becomes 360 and then "000", not "360".
std::string Degrees(double value) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", static_cast<int>(std::lround(value)) % 360);
    return text;
}

// The ship and cargo type's first digit (ITU-R M.1371), with the two pleasure types.
std::string ShipGroup(int type) {
    // The single types are tested before the division by ten, which would lose them: 36 / 10 is 3
    // and 52 / 10 is 5, and both give an empty text.
    if (type == 36) {
        return "Sailing";
    }
    if (type == 37) {
        return "Pleasure";
    }
    if (type == 30) {
        return "Fishing";
    }
    if (type == 31 || type == 32 || type == 52) {
        return "Tug";
    }
    switch (type / 10) {
        case 4:
            return "High speed";
        case 6:
            return "Passenger";
        case 7:
            return "Cargo";
        case 8:
            return "Tanker";
        default:
            return "";
    }
}

}  // namespace

std::string TypeText(const Target& t) {
    switch (t.Kind) {
        case TargetKind::BaseStation:
            return "Base station";
        case TargetKind::AidToNavigation:
            return "Aid to navigation";
        case TargetKind::Aircraft:
            return "SAR aircraft";
        case TargetKind::ClassA:
        case TargetKind::ClassB:
            break;
    }
    // Only class A and B reach this point; type 70 from class A gives "A Cargo", a type without a
    // group just "A".
    std::string text = t.Kind == TargetKind::ClassA ? "A" : "B";
    if (t.ShipType) {
        const std::string group = ShipGroup(*t.ShipType);
        if (!group.empty()) {
            text += " " + group;
        }
    }
    return text;
}

std::string HeardText(double secondsAgo) {
    // A time ahead of `now` counts as 0 s. Seconds are shown up to 119 and whole minutes from 120,
    // cut off rather than rounded: 179 gives "2 min".
    const long seconds = std::lround(std::max(0.0, secondsAgo));
    return seconds < 120 ? std::to_string(seconds) + " s" : std::to_string(seconds / 60) + " min";
}

std::vector<TargetRow> TargetRows(const TargetTable& targets, const AisWatch& watch, double now,
                                  float distanceFactor) {
    std::vector<TargetRow> rows;
    for (const TargetView& view : watch.Views()) {
        // The views date from the last Update, and a new target may since have pushed this one out
        // of a full table.
        const Target* t = targets.Find(view.mmsi);
        if (t == nullptr) {
            continue;
        }
        TargetRow row;
        row.mmsi = view.mmsi;
        row.dangerous = view.dangerous;
        row.lost = view.lost;
        row.cells[0] = std::to_string(view.mmsi);
        row.cells[1] = t->Name;
        row.cells[2] = TypeText(*t);
        if (view.approach) {
            row.cells[3] = Fixed(view.approach->range * distanceFactor, 2);
            row.cells[4] = Degrees(view.approach->bearing);
            row.cells[5] = Fixed(view.approach->cpa * distanceFactor, 2);
            row.cells[6] = Fixed(view.approach->tcpa, 1);
        }
        if (t->Sog) {
            row.cells[7] = Fixed(*t->Sog, 1);
        }
        if (t->Cog) {
            row.cells[8] = Degrees(*t->Cog);
        }
        row.cells[9] = HeardText(now - t->LastHeard);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace ais
