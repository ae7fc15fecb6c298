/*
 * Works out the geometry of a chart sheet from command-line options and prints it as one JSON
 * line. RunSheet checks the subcommand, ParseGeometry fills the input, the track library computes,
 * and WriteGeometry prints the result with the messages gathered on the way. A bad command line
 * ends in the usage text before anything is computed.
 */
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/number_text.h"
#include "nav/units.h"
#include "tools/commands.h"
#include "tools/json_writer.h"
#include "track/sheet_geometry.h"

namespace tools {
namespace {

constexpr int kUsageStatus = 2;

// Returns the exit status, so a caller can print the usage and leave in one statement.
int Usage(const std::string& reason) {
    std::fprintf(stderr,
                 "voyagotool: %s\nusage: voyagotool sheet geometry --lat LAT --width TWIPS "
                 "--height TWIPS --scale NM [--grid DIST] [--unit Nm|M|Km]\n",
                 reason.c_str());
    return kUsageStatus;
}

// The options into the sheet's input; false with `reason` set for a bad command line.
bool ParseGeometry(std::span<const std::string_view> args, track::SheetInput& input,
                   std::string& reason) {
    bool haveLat = false;
    bool haveWidth = false;
    bool haveHeight = false;
    bool haveScale = false;
    // Options come in pairs, so i stands on a name at each turn. With three arguments the last
    // turn has i = 2, and i + 1 = 3 is past the end: that name lacks its value. A repeated option
    // overwrites the earlier one.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        std::string_view option = args[i];
        if (i + 1 >= args.size()) {
            reason = std::string(option) + " takes a value";
            return false;
        }
        std::string_view value = args[i + 1];
        // Handled before the number test, because the value is a unit's name and would fail it.
        if (option == "--unit") {
            const nav::UnitDefinition* unit = nav::FindUnit(value);
            if (unit == nullptr) {
                reason = "--unit takes Nm, M or Km";
                return false;
            }
            input.distanceFactor = unit->factor;
            continue;
        }
        // This test comes before the name is looked up, so "--foo abc" is told that it takes a
        // number, while "--foo 1" is reported as an unknown option.
        if (!nav::IsFiniteNumber(value)) {
            reason = std::string(option) + " takes a number";
            return false;
        }
        auto number = static_cast<float>(nav::ValueOf(value));
        if (option == "--lat") {
            // The longitude is a filler: ComputeSheetGeometry reads the latitude of the fix and
            // not its longitude.
            input.fix = {number, 0.0f};
            haveLat = true;
        } else if (option == "--width") {
            input.innerWidth = number;
            haveWidth = true;
        } else if (option == "--height") {
            input.innerHeight = number;
            haveHeight = true;
        } else if (option == "--scale") {
            input.sheetScale = number;
            haveScale = true;
        } else if (option == "--grid") {
            input.gridDist = number;
        } else {
            reason = "unknown option " + std::string(option);
            return false;
        }
    }
    // Flags record what was given, since 0 is an accepted value and could not be told from a
    // missing option. Without --grid or --unit the defaults of SheetInput stay.
    if (!haveLat || !haveWidth || !haveHeight || !haveScale) {
        reason = "sheet geometry needs --lat, --width, --height and --scale";
        return false;
    }
    return true;
}

void WriteGeometry(const track::SheetGeometry& g, const std::vector<std::string>& messages,
                   OutputBuffer& out) {
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("SheetWidth", static_cast<float>(g.width));
    json.Field("SheetHeight", static_cast<float>(g.height));
    json.Field("Left", static_cast<float>(g.left));
    json.Field("Top", static_cast<float>(g.top));
    json.Field("TwipsPerMinute", static_cast<float>(g.twipsPerMinute));
    json.Field("GridSpacing", static_cast<float>(g.gridSpacing));
    json.Key("messages");
    json.BeginArray();
    for (const std::string& message : messages) {
        json.String(message);
    }
    json.EndArray();
    json.EndObject();
    out.EndLine();
}

}  // namespace

int RunSheet(std::span<const std::string_view> args, OutputBuffer& out) {
    if (args.empty() || args[0] != "geometry") {
        return Usage("sheet takes geometry");
    }
    track::SheetInput input;
    std::string reason;
    if (!ParseGeometry(args.subspan(1), input, reason)) {
        return Usage(reason);
    }
    // The sink refers to this local vector, which outlives the call that uses it. Messages do not
    // change the status: a geometry with a complaint is still printed and returns 0.
    std::vector<std::string> messages;
    track::SheetGeometry geometry = track::ComputeSheetGeometry(
        input, [&messages](std::string_view message) { messages.emplace_back(message); });
    WriteGeometry(geometry, messages, out);
    return 0;
}

}  // namespace tools
