/*
 * Turns a position fix and the destination of a leg into what a goto display shows: bearing,
 * distance, speed made good, time to go, steering side and distance off the track line. GotoUpdate
 * drives one cycle, running CourseDistance first towards the destination and then back to the leg
 * start, and passes the results through the small text and geometry helpers. The leg start and its
 * course belong to the caller and carry over between updates; ResetLegStart marks them unset, so
 * the next update starts the leg at the current position. Approach bands and route stepping are
 * separate decisions that keep their own state.
 */
#include "nav/goto.h"

#include <cmath>
#include <limits>

#include "nav/number_text.h"
#include "nav/units.h"

namespace nav {

// The first band in table order whose limit is not below the distance wins, so the order of the
// table matters. A NaN distance matches none.
const ApproachBand* FindApproachBand(float distanceNm) {
    for (const ApproachBand& band : kApproachBands) {
        if (distanceNm <= band.limit) {
            return &band;
        }
    }
    return nullptr;
}

// Gives a band only when its interval differs from the last one reported. Leaving all bands keeps
// the stored interval, so coming back into the same band gives nullptr.
const ApproachBand* ApproachAlarm::Update(float distanceNm) {
    const ApproachBand* band = FindApproachBand(distanceNm);
    if (band == nullptr || band->intervalMs == intervalMs_) {
        return nullptr;
    }
    intervalMs_ = band->intervalMs;
    return band;
}

SteerPicture Steering(float course, float courseOverGround) {
    // nearbyint rounds half-way tenths to the even one in the default rounding mode.
    double tenths = std::nearbyint((static_cast<double>(course) - courseOverGround) * 10.0);
    // A course of exactly 360 (which CourseDistance can give) or a receiver's course of 360 or
    // more must not read as a turn: the difference is brought fully into 0 to below 3600.
    tenths = std::fmod(tenths, 3600.0);
    // fmod keeps the sign: course 10 against 350 over ground is -3400 tenths, which becomes 200, a
    // turn to starboard.
    if (tenths < 0.0) {
        tenths += 3600.0;
    }
    if (tenths == 0.0) {
        return SteerPicture::None;
    }
    if (tenths < 1800.0) {
        return SteerPicture::Starboard;
    }
    if (tenths > 1800.0) {
        return SteerPicture::Port;
    }
    return SteerPicture::Both;
}

// Negative when the vessel moves away from the destination; 10 knots at 60 degrees off the course
// makes about 5 good.
float VelocityMadeGood(float speedKnots, float courseOverGround, float course) {
    return speedKnots * CosDeg(static_cast<double>(courseOverGround) - course);
}

std::string GotoDistanceText(float distanceNm, float distanceFactor, std::string_view unit) {
    std::string text = FormatPattern(ShownDistance(distanceNm, distanceFactor), "#0.0 ");
    text += unit;
    return text;
}

std::string VmgText(float vmgKnots, float distanceFactor, std::string_view unit) {
    std::string text = FormatPattern(ShownDistance(vmgKnots, distanceFactor), "#0.0");
    text += SpeedSuffix(unit);
    return text;
}

std::string TimeToGoText(float distanceNm, float vmgKnots) {
    constexpr std::string_view kUnknown = "--:--";
    // This also catches a negative speed, for which no arrival time exists.
    if (vmgKnots < 0.1f) {
        return std::string(kUnknown);
    }
    // Rounded to whole minutes before the split, so the minutes part never shows 60: 10 miles at 4
    // knots is 150 minutes, "2:30".
    double minutes = std::floor(static_cast<double>(distanceNm) / vmgKnots * 60.0 + 0.5);
    if (!std::isfinite(minutes) || minutes >= 6e16) {
        return std::string(kUnknown);
    }
    double hours = std::floor(minutes / 60.0);
    std::string text = FormatFixed(hours, 1, 0);
    text += ':';
    text += FormatFixed(minutes - hours * 60.0, 2, 0);
    return text;
}

// Unlike the distance and speed texts, this takes a value already in the shown unit.
std::string XteText(float xteShown, std::string_view unit) {
    std::string text = FormatPattern(xteShown, "#0.0");
    text += unit;
    return text;
}

std::string GotoRemark(const PositionBoxes& boxes) {
    std::string remark = "Goto : ";
    remark += boxes.latd;
    remark += kDegreeSign;
    remark += boxes.latm;
    remark += '\'';
    remark += boxes.latns;
    remark += "/ ";
    remark += boxes.lond;
    remark += kDegreeSign;
    remark += boxes.lonm;
    remark += '\'';
    remark += boxes.lonwe;
    return remark;
}

bool PerpendicularPassed(float course, float legCourse) {
    // The smaller angle between the courses: 350 and 10 are 340 apart, folded to 20. Exactly 90
    // does not count as passed.
    double apart = std::fmod(std::fabs(static_cast<double>(course) - legCourse), 360.0);
    if (apart > 180.0) {
        apart = 360.0 - apart;
    }
    return apart > 90.0;
}

void ResetLegStart(GotoLeg& leg, float& legStartCourse) {
    leg.LegStartLat = 0.0f;
    leg.LegStartLon = 0.0f;
    legStartCourse = kNoLegStart;
}

GotoReadout GotoUpdate(const GotoFix& fix, GotoLeg& leg, float& legStartCourse, CalcRecord& calc,
                       const MessageSink& sink) {
    GotoReadout out;
    // On its own record, its messages held back until the result is out (see HeldMessages).
    CalcRecord own;
    HeldMessages messages;
    SetPositions(own, fix.current, leg.Destination());
    CourseDistance(own, messages.Sink());
    out.course = own.Course;
    out.distance = own.Distance;
    if (legStartCourse == kNoLegStart) {
        leg.LegStartLat = fix.current.lat;
        leg.LegStartLon = fix.current.lon;
        legStartCourse = out.course;
        out.legStarted = true;
    }
    out.bearingT = TrueCourseText(out.course);
    out.bearingM = MagneticCourseText(MagneticFromTrue(out.course, fix.variation));
    out.distanceText = GotoDistanceText(out.distance, fix.distanceFactor, fix.distanceUnit);

    out.vmg = VelocityMadeGood(fix.speedKnots, fix.courseTrue, out.course);
    out.vmgText = VmgText(out.vmg, fix.distanceFactor, fix.distanceUnit);
    out.eteText = TimeToGoText(out.distance, out.vmg);
    out.steer = Steering(out.course, fix.courseTrue);

    // The bearing back to the leg start against the leg's own course gives the distance off
    // the track line; which side is not shown.
    SetPositions(own, fix.current, leg.LegStart());
    // This overwrites the destination's course and distance, already copied to the readout, and
    // `calc` ends up with the figures to the leg start. On the update that starts a leg both
    // positions are equal, so the distance off track is 0.
    CourseDistance(own, messages.Sink());
    // With a leg course of 90 and the start bearing 240 at 2 miles, sin(-150) gives -1, shown as 1
    // mile.
    const double signedXte =
        own.Distance * SinDeg(static_cast<double>(legStartCourse) - own.Course);
    out.xte = static_cast<float>(signedXte);
    out.xteText =
        XteText(static_cast<float>(std::fabs(signedXte * fix.distanceFactor)), fix.distanceUnit);
    out.legCourse = legStartCourse;
    out.variation = fix.variation;
    out.arrived = FindApproachBand(out.distance) != nullptr;
    out.passed = PerpendicularPassed(out.course, legStartCourse);
    calc = own;
    messages.Release(sink);
    return out;
}

// Entry 0 is never handed out. With three entries, index 0 takes nothing, 1 takes entry 1, 2 takes
// entry 2 as the last, and 3 takes nothing.
RouteStep NextRouteStep(std::int32_t& routeIndex, std::size_t activeRouteCount) {
    RouteStep step;
    if (routeIndex > 0 && static_cast<std::size_t>(routeIndex) < activeRouteCount) {
        step.takeEntry = true;
        step.entry = static_cast<std::size_t>(routeIndex);
        step.lastEntry = step.entry + 1 == activeRouteCount;
    }
    // The index advances even when no entry is taken, and stops at the maximum because signed
    // overflow is undefined.
    if (routeIndex < std::numeric_limits<std::int32_t>::max()) {
        ++routeIndex;
    }
    return step;
}

}  // namespace nav
