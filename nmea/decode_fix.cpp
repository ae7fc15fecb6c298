#include <cmath>
#include <optional>

#include "nmea/decoder_bodies.h"
#include "nmea/fix_day.h"
#include "nmea/fix_labels.h"
#include "nmea/position_fields.h"
#include "nmea/text_assign.h"

namespace nmea::detail {
namespace {

LocalDateTime Now(DecoderContext& context) {
    return context.LocalTime ? context.LocalTime() : ReadLocalClock();
}

// Course and speed from the previous GGA fix to this one, for receivers that send neither RMC,
// RMA nor VTG. `fixTime` is the received hhmmss field.
void DeriveMotion(DecoderContext& context, std::string_view fixTime) {
    NavState& state = context.State;
    double seconds = FieldValue(Chars(fixTime, 1, 2)) * 3600 +
                     FieldValue(Chars(fixTime, 3, 4)) * 60 + FieldValue(Chars(fixTime, 5, 6));
    if (state.GgaPrevLat != 0.0f || state.GgaPrevLon != 0.0f) {
        double elapsed = std::fabs(seconds - state.GgaPrevSeconds);
        nav::CalcRecord& calc = context.Calc;
        calc.Lat1 = state.GgaPrevLat;
        calc.Lon1 = state.GgaPrevLon;
        calc.Lat2 = context.Settings.CurLat;
        calc.Lon2 = context.Settings.CurLon;
        nav::CourseDistance(calc, context.Messages);
        state.CourseTrue = calc.Course;
        if (elapsed != 0.0) {
            state.SpeedKnots = ToSingle(calc.Distance / (elapsed / 3600.0));
        }
    } else {
        state.CourseTrue = 0.0f;
        state.SpeedKnots = 0.0f;
    }
    state.GgaPrevLat = context.Settings.CurLat;
    state.GgaPrevLon = context.Settings.CurLon;
    state.GgaPrevSeconds = ToSingle(seconds);
}

// The UTC day of a GGA at `fixTime`: the day of the last RMC (moved on across midnight), or the
// computer's UTC date while no RMC has come since the input started.
void SetGgaDate(DecoderContext& context, std::string_view fixTime) {
    std::string& date = context.State.FixDate;
    if (context.LastFixDay) {
        const int seconds = DaySeconds(fixTime);
        const FixDay day = DayOfFix(*context.LastFixDay, seconds);
        if (seconds >= 0) {
            context.LastFixDay = day;
        }
        SetDateText(date, DateOf(day));
    } else {
        SetDateText(date, context.UtcTime ? context.UtcTime() : ReadUtcClock());
    }
}

// RMC and RMA end alike: the variation in field 10 and its side, "E" or "W", in the last field
// (read by the caller). East positive.
float Variation(const SentenceFields& fields, std::string_view side) {
    const float variation = ToSingle(FieldValue(fields[10]));
    return side.size() == 1 && side[0] == 'W' ? -variation : variation;
}

}  // namespace

std::optional<Degrees> ReadPosition(const PositionFields& fields) {
    Degrees degrees;
    if (!LatitudeDegrees(fields.lat, fields.latH, degrees.lat) ||
        !LongitudeDegrees(fields.lon, fields.lonH, degrees.lon)) {
        return std::nullopt;
    }
    return degrees;
}

void StoreCurrentPosition(DecoderContext& context, const PositionFields& fields,
                          const Degrees& degrees) {
    NavState& state = context.State;
    SetLatitudeLabel(context.Labels.latitude, fields.lat, fields.latH);
    context.Settings.CurLat = static_cast<float>(degrees.lat);
    AssignJoined(state.LatText, {fields.lat, fields.latH});
    ++context.PositionUpdates;
    SetLongitudeLabel(context.Labels.longitude, fields.lon, fields.lonH);
    context.Settings.CurLon = static_cast<float>(degrees.lon);
    AssignJoined(state.LonText, {fields.lon, fields.lonH});
}

bool Showable(float value) {
    return std::isfinite(value);
}

void ShowMotion(DecoderContext& context) {
    SetSpeedLabel(context.Labels.speed, context.State.SpeedKnots, context.Settings);
    SetCourseLabel(context.Labels.course, context.State.CourseTrue);
}

// $--RMC,hhmmss.ss,A,ddmm.mmm,N,dddmm.mmm,E,x.x,x.x,ddmmyy,x.x,W*hh
//        1         2 3        4 5         6 7   8   9      10  11
//        time   status lat       lon        knots course date variation and its E/W
// NMEA 2.3 adds a mode field after 11, NMEA 4.1 a navigation status after that.
bool RmcFields(DecoderContext& context, const SentenceFields& fields) {
    std::string_view time = fields[1];
    std::string_view date = fields[9];
    const PositionFields place{fields[3], fields[4], fields[5], fields[6]};
    const float speed = ToSingle(FieldValue(fields[7]));
    const float course = ToSingle(FieldValue(fields[8]));
    std::string_view side;
    const std::optional<Degrees> position = ReadPosition(place);
    if (!fields.Last(side) || !position || !TimeInRange(time) || !DateInRange(date) ||
        !Showable(speed) || !Showable(course)) {
        return false;
    }
    NavState& state = context.State;
    state.SpeedKnots = speed;
    state.CourseTrue = course;
    state.GpsVariation = Variation(fields, side);
    StoreCurrentPosition(context, place, *position);
    ShowMotion(context);
    RewriteTime(state.FixTime, time);
    context.Labels.tijd.SetPendingChars(state.FixTime);
    RewriteDate(state.FixDate, date);
    context.Labels.datum.SetPendingChars(state.FixDate);
    if (std::optional<FixDay> day = ReadFixDay(date, time)) {
        context.LastFixDay = *day;
    }
    return true;
}

// $--GGA,hhmmss.ss,ddmm.mmm,N,dddmm.mmm,E,q,ss,h.h,a.a,M,g.g,M,age,station*hh
//        1         2        3 4         5 6 7  8   9   10 11  12 13  14
//        time      lat        lon         quality, satellites, HDOP, altitude and unit,
//                                         geoidal separation and unit, DGPS age and station
bool GgaFields(DecoderContext& context, const SentenceFields& fields) {
    std::string_view time = fields[1];
    const PositionFields place{fields[2], fields[3], fields[4], fields[5]};
    std::string_view station;
    const std::optional<Degrees> position = ReadPosition(place);
    if (!fields.Last(station) || !position || !TimeInRange(time)) {
        return false;
    }
    NavState& state = context.State;
    AssignText(state.GgaQuality, fields[6]);
    AssignText(state.GgaSatellites, fields[7]);
    AssignText(state.GgaHdop, fields[8]);
    AssignText(state.GgaAltitude, fields[9]);
    AssignText(state.GgaAltitudeUnit, fields[10]);
    AssignText(state.GgaSeparation, fields[11]);
    AssignText(state.GgaSeparationUnit, fields[12]);
    AssignText(state.GgaAge, fields[13]);
    AssignText(state.GgaStation, station);
    StoreCurrentPosition(context, place, *position);
    const SentenceCounters& counters = context.Counters;
    if (counters.RMC.Received == 0 && counters.RMA.Received == 0 && counters.VTG.Received == 0) {
        DeriveMotion(context, time);
    }
    ShowMotion(context);
    RewriteTime(state.FixTime, time);
    context.Labels.tijd.SetPendingChars(state.FixTime);
    SetGgaDate(context, time);
    context.Labels.datum.SetPendingChars(state.FixDate);
    return true;
}

// $--RMA,A,ddmm.mmm,N,dddmm.mmm,W,x.x,x.x,x.x,x.x,x.x,W*hh
//        1 2        3 4         5 6   7   8   9   10  11
//   status lat        lon         Loran TD A and B, knots, course, variation and its E/W
bool RmaFields(DecoderContext& context, const SentenceFields& fields) {
    const PositionFields place{fields[2], fields[3], fields[4], fields[5]};
    const float speed = ToSingle(FieldValue(fields[8]));
    const float course = ToSingle(FieldValue(fields[9]));
    std::string_view side;
    const std::optional<Degrees> position = ReadPosition(place);
    if (!fields.Last(side) || !position || !Showable(speed) || !Showable(course)) {
        return false;
    }
    NavState& state = context.State;
    AssignText(state.RmaTimeDiffA, fields[6]);
    AssignText(state.RmaTimeDiffB, fields[7]);
    state.SpeedKnots = speed;
    state.CourseTrue = course;
    state.GpsVariation = Variation(fields, side);
    StoreCurrentPosition(context, place, *position);
    ShowMotion(context);
    LocalDateTime now = Now(context);
    SetTimeText(state.FixTime, now);
    context.Labels.tijd.SetPendingChars(state.FixTime);
    SetDateText(state.FixDate, now);
    context.Labels.datum.SetPendingChars(state.FixDate);
    return true;
}

}  // namespace nmea::detail
