#include "nav/anchor_watch.h"

#include "nav/number_text.h"
#include "nav/units.h"

namespace nav {

std::string AnchorRangeText(float anchorWatchNm, float distanceFactor) {
    return FormatPattern(ShownDistance(anchorWatchNm, distanceFactor), "0.000");
}

AnchorRange ReadAnchorRange(std::string_view typed, float distanceFactor) {
    AnchorRange range;
    double value = IsTypedFiniteNumber(typed) ? TypedValueOf(typed) : 0.0;
    range.text = FormatPattern(value, "#0.000");
    // The measurements compare with the rewritten box, so that is the range: a range that
    // shows as 0.000, or a negative one that would alarm whatever happens, is no range.
    double shown = ValueOf(range.text);
    if (shown <= 0.0) {
        return range;
    }
    range.ok = true;
    range.anchorWatchNm = InternalDistance(shown, distanceFactor);
    return range;
}

double AnchorRangeValue(std::string& rangeText) {
    if (!IsTypedFiniteNumber(rangeText)) {
        rangeText = std::string(1, '0');
    }
    return TypedValueOf(rangeText);
}

bool OutsideRange(float distanceNm, float distanceFactor, double rangeValue) {
    // The range is kept as a single: a distance that shows as the typed 0.1 is the single 0.1f,
    // which as a double lies above 0.1 and would alarm against the double range.
    const float shownDistance = distanceNm * distanceFactor;
    return shownDistance > static_cast<float>(rangeValue);
}

FixWatch::FixWatch(std::uint64_t positionUpdates, SteadyTime now)
    : seen_(positionUpdates), lastLook_(now), newSince_(now) {}

void FixWatch::Look(std::uint64_t positionUpdates, SteadyTime now) {
    if (positionUpdates != seen_) {
        seen_ = positionUpdates;
        newSince_ = lastLook_;
    }
    lastLook_ = now;
}

AnchorWatchState::AnchorWatchState(Position anchor, std::uint64_t positionUpdates, SteadyTime now)
    : anchor_(anchor), fixes_(positionUpdates, now) {}

void AnchorWatchState::Start(std::uint64_t positionUpdates, SteadyTime now) {
    fixes_.Look(positionUpdates, now);
}

AnchorMeasurement AnchorWatchState::Measure(const AnchorFix& fix, double rangeValue,
                                            CalcRecord& calc, const MessageSink& sink) {
    fixes_.Look(fix.positionUpdates, fix.now);
    AnchorMeasurement out;
    if (!fix.inputRunning || !fixes_.Fresh(fix.now)) {
        out.noFix = true;
        out.distanceText = kNoFix;
        out.alarm = true;
        return out;
    }
    // On its own record, its messages held back until the result is out (see HeldMessages).
    CalcRecord own;
    HeldMessages messages;
    SetPositions(own, anchor_, fix.current);
    CourseDistance(own, messages.Sink());
    calc = own;
    out.course = own.Course;
    out.distance = own.Distance;
    out.bearingT = TrueCourseText(out.course);
    out.bearingM = MagneticCourseText(MagneticFromTrue(out.course, fix.variation));
    out.distanceText = FormatPattern(ShownDistance(out.distance, fix.distanceFactor), "#0.00 ");
    out.distanceText += fix.distanceUnit;
    out.alarm = OutsideRange(out.distance, fix.distanceFactor, rangeValue);
    messages.Release(sink);
    return out;
}

}  // namespace nav
