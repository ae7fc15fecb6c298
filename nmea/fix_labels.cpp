/*
 * Builds the speed, course, time and date texts from received values, and checks whether a time or
 * date is plausible. Speed and course are only stored as a number and unit in the LiveText, whose
 * first read calls FormatNumberLabel; times and dates are written at once by RewritePairs.
 */
#include "nmea/fix_labels.h"

#include "nav/number_text.h"
#include "nav/units.h"
#include "nmea/fields.h"
#include "nmea/text_assign.h"
#include "settings/app_settings.h"

namespace nmea {
namespace {

void RewritePairs(std::string& out, std::string_view received, char separator) {
    // With ':' as separator, "123519.00" gives "12:35:19", the eight characters packed here.
    if (received.size() >= 6) {  // the usual case: all three pairs there
        const char* r = received.data();
        AssignEight(out, PackEight(r[0], r[1], separator, r[2], r[3], separator, r[4], r[5]));
        return;
    }
    std::string_view mark(&separator, 1);
    // A shorter text keeps both separators: "1235" gives "12:35:".
    AssignJoined(out,
                 {Chars(received, 1, 2), mark, Chars(received, 3, 4), mark, Chars(received, 5, 6)});
}

// A number with the label's "#0.0" pattern, then the unit text.
void SetNumberLabel(std::string& label, double value, std::string_view unit) {
    label.clear();
    nav::AppendFixed(label, value, 1, 1);
    label.append(unit);
}

void FormatNumberLabel(std::string& label, const LiveText::Parts& parts) {
    SetNumberLabel(label, parts.number, parts.unit);
}

// The unit is kept as a view until the label is read, so its characters must outlive the label.
void SetPendingNumber(LiveText& label, float value, std::string_view unit) {
    LiveText::Parts& parts = label.SetPending(FormatNumberLabel);
    parts.number = value;
    parts.unit = unit;
}

}  // namespace

void SetSpeedLabel(LiveText& label, float speedKnots, const settings::AppSettings& settings) {
    std::string_view unit = nav::SpeedSuffix(settings.DistanceUnit);
    if (unit.empty()) {
        return;
    }
    // Converted now, so a later change of unit does not reach a label that is already pending.
    float shown = speedKnots * settings.DistanceFactor;
    SetPendingNumber(label, shown, unit);
}

void SetCourseLabel(LiveText& label, float courseTrue) {
    SetPendingNumber(label, courseTrue, "\u00B0 T");
}

void RewriteTime(std::string& out, std::string_view received) {
    RewritePairs(out, received, ':');
}

void RewriteDate(std::string& out, std::string_view received) {
    RewritePairs(out, received, '-');
}

bool TimeInRange(std::string_view received) {
    // An empty pair reads as 0, so an empty time passes without a test of its own.
    const double hours = FieldValue(Chars(received, 1, 2));
    const double minutes = FieldValue(Chars(received, 3, 4));
    const double seconds = FieldValue(Chars(received, 5, 6));
    return hours >= 0 && hours < 24 && minutes >= 0 && minutes < 60 && seconds >= 0 && seconds < 61;
}

bool DateInRange(std::string_view received) {
    // Without this, an empty date would read as day 0 and fail.
    if (received.empty()) {
        return true;
    }
    const double day = FieldValue(Chars(received, 1, 2));
    const double month = FieldValue(Chars(received, 3, 4));
    return day >= 1 && day <= 31 && month >= 1 && month <= 12;
}

}  // namespace nmea
