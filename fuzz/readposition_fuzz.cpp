// Position entry: any six box texts and a message suffix, one per input line. Whatever is read
// must be a position on the globe, and what ShowPosition then puts in the boxes must read back
// as the same position to a hundredth of a minute.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "nav/coordinates.h"
#include "nav/number_text.h"
#include "nav/units.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// A box keeps what was typed, or holds "0" when its text was not numeric (as typed: one
// decimal comma reads as a point).
bool KeptOrZeroed(const std::string& after, const std::string& typed) {
    return after == typed || (after == "0" && !nav::IsTypedNumeric(typed));
}

// Degrees and minutes are sizes: the hemisphere letter gives the sign.
bool NotNegative(const std::string& box) {
    return !(nav::TypedValueOf(box) < 0.0);
}

std::string AngleText(const std::string& degrees, const std::string& minutes) {
    return degrees + std::string(nav::kDegreeSign) + " " + minutes + "' ";
}

void CheckShown(nav::Position position) {
    nav::PositionBoxes shown;
    nav::ShowPosition(shown, position);
    Check(nav::FormatPosition(position) == AngleText(shown.latd, shown.latm) + shown.latns + " / " +
                                               AngleText(shown.lond, shown.lonm) + shown.lonwe,
          "FormatPosition matches the boxes");

    nav::ReadPositionResult again = nav::ReadPosition(shown);
    bool latShowable = nav::SplitDegrees(position.lat, 2).degrees < 90;
    bool lonShowable = nav::SplitDegrees(position.lon, 2).degrees < 180;
    if (!latShowable || !lonShowable) {
        // Within half a hundredth of a minute of the pole or the date line the boxes show
        // 90 or 180 degrees, which cannot be typed.
        Check(!again.ok && StartsWith(again.message, latShowable ? "Longitude" : "Latitude"),
              "a position shown at the limit is refused by its degrees");
        return;
    }
    Check(again.ok, "what ShowPosition shows reads back");
    constexpr double kTolerance = 0.005 / 60 + 2e-5;
    Check(std::fabs(again.position.lat - position.lat) <= kTolerance, "latitude reads back");
    Check(std::fabs(again.position.lon - position.lon) <= kTolerance, "longitude reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::array<std::string, 7> fields;
    for (size_t i = 0; i < fields.size(); ++i) {
        size_t end = i + 1 < fields.size() ? input.find('\n') : std::string_view::npos;
        fields[i] = std::string(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
    }
    nav::PositionBoxes typed{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
    nav::PositionBoxes boxes = typed;
    nav::ReadPositionResult result = nav::ReadPosition(boxes, fields[6]);

    Check(KeptOrZeroed(boxes.latd, typed.latd) && KeptOrZeroed(boxes.latm, typed.latm) &&
              KeptOrZeroed(boxes.lond, typed.lond) && KeptOrZeroed(boxes.lonm, typed.lonm),
          "numeric boxes are only ever reset to 0");
    Check(boxes.latns == typed.latns && boxes.lonwe == typed.lonwe,
          "hemisphere boxes are left alone");
    if (!result.ok) {
        Check(StartsWith(result.message, "Latitude") || StartsWith(result.message, "Longitude"),
              "a failure names the latitude or the longitude");
        return 0;
    }
    Check(result.message.empty(), "no message with a position");
    Check(NotNegative(boxes.latd) && NotNegative(boxes.latm) && NotNegative(boxes.lond) &&
              NotNegative(boxes.lonm),
          "no negative degrees or minutes pass");
    Check(std::fabs(result.position.lat) < 90 && std::fabs(result.position.lon) < 180,
          "the position lies on the globe");
    CheckShown(result.position);
    return 0;
}
