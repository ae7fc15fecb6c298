#include "nmea/fix_labels.h"

#include "nav/number_text.h"
#include "nmea/fields.h"
#include "settings/app_settings.h"

namespace nmea {
namespace {

void RewritePairs(std::string& out, std::string_view received, char separator) {
    out.assign(Chars(received, 1, 2));
    out += separator;
    out.append(Chars(received, 3, 4));
    out += separator;
    out.append(Chars(received, 5, 6));
}

}  // namespace

void SetSpeedLabel(std::string& label, float speedKnots, const settings::AppSettings& settings) {
    std::string_view suffix;
    if (settings.DistanceUnit == "Nm") {
        suffix = "Kts";
    } else if (settings.DistanceUnit == "Km") {
        suffix = "Km/h";
    } else if (settings.DistanceUnit == "M") {
        suffix = "M/h";
    } else {
        return;
    }
    float shown = speedKnots * settings.DistanceFactor;
    label.clear();
    nav::AppendFixed(label, shown, 1, 1);
    label += ' ';
    label.append(suffix);
}

void SetCourseLabel(std::string& label, float courseTrue) {
    label.clear();
    nav::AppendFixed(label, courseTrue, 1, 1);
    label.append("\u00B0 T");
}

void RewriteTime(std::string& out, std::string_view received) {
    RewritePairs(out, received, ':');
}

void RewriteDate(std::string& out, std::string_view received) {
    RewritePairs(out, received, '-');
}

}  // namespace nmea
