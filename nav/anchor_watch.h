#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "nav/calc.h"
#include "nav/message_sink.h"
#include "nav/position.h"
#include "nav/vessel_fix.h"

// The anchor watch: how far and in which direction the vessel has moved from where it lay when
// the watch was opened, against an alarm range, and whether the position it measures is still
// being renewed by a running input source.
namespace nav {

inline constexpr std::string_view kNoRange = "No range";
// Shown in place of the distance while the watch has no fresh position to measure.
inline constexpr std::string_view kNoFix = "No fix";

inline constexpr int kAnchorMeasureMs = 10000;
inline constexpr int kAnchorAlarmMs = 200;
// A position older than this is no fix to watch by.
inline constexpr std::chrono::seconds kFixTimeout{30};

using SteadyTime = std::chrono::steady_clock::time_point;

// The range box when the window opens: the kept range (nautical miles) in the shown unit with
// "0.000".
std::string AnchorRangeText(float anchorWatchNm, float distanceFactor);

// "&Ok" on the typed range: the box's new text ("#0.000"; not numeric counts as 0) and, unless
// the range is no usable distance ("No range"), the range in nautical miles to keep.
struct AnchorRange {
    std::string text;
    bool ok = false;
    float anchorWatchNm = 0.0f;
};
AnchorRange ReadAnchorRange(std::string_view typed, float distanceFactor);

// The range a measurement compares with, in the shown unit: a box text that is not numeric is
// replaced by "0" first.
double AnchorRangeValue(std::string& rangeText);

// True when the distance moved, in the shown unit, is greater than the range: a distance equal
// to the range is still inside. Both are compared as singles, the precision the range is kept in.
bool OutsideRange(float distanceNm, float distanceFactor, double rangeValue);

// Tells whether the current position is still being renewed, from a counter that the decoders
// and the simulator increment whenever they set it. The counter is looked at now and then; a
// change means a new position came some time after the look before, so a position counts as
// fresh only while that earlier look is less than kFixTimeout ago. The watch may thus call a
// position old up to one look-interval early, never late.
class FixWatch {
  public:
    // The first look: as if a position had just come.
    FixWatch(std::uint64_t positionUpdates, SteadyTime now);

    void Look(std::uint64_t positionUpdates, SteadyTime now);
    bool Fresh(SteadyTime now) const { return now - newSince_ < kFixTimeout; }

  private:
    std::uint64_t seen_;
    SteadyTime lastLook_;
    SteadyTime newSince_;  // the latest known position came after this time
};

// What one measurement reads.
struct AnchorFix : VesselFix {
    bool inputRunning = false;  // inputlab is not empty
    std::uint64_t positionUpdates = 0;
    SteadyTime now{};
};

struct AnchorMeasurement {
    bool noFix = false;        // no input runs or no new position within kFixTimeout
    float course = 0.0f;       // from the anchor position to the vessel, true
    float distance = 0.0f;     // nautical miles
    std::string bearingT;      // "123.4° T"; empty without a fix
    std::string bearingM;      // "125.4° M"; empty without a fix
    std::string distanceText;  // "0.06 Nm" ("#0.00 " and the unit), or "No fix"
    bool alarm = false;        // outside the range, or no fix
};

// One watch: the anchor position, taken when the window opens, and the freshness of the fixes
// measured against it.
class AnchorWatchState {
  public:
    AnchorWatchState(Position anchor, std::uint64_t positionUpdates, SteadyTime now);

    Position Anchor() const { return anchor_; }

    // "&Ok": the watch starts; the counter is looked at so the first measurement judges the
    // fixes since then.
    void Start(std::uint64_t positionUpdates, SteadyTime now);

    // The ten-second measurement: bearing and distance from the anchor position to the vessel
    // through `calc`, compared with `rangeValue` (shown unit); "No fix" and the alarm when no
    // input runs or the position has not been renewed for kFixTimeout.
    AnchorMeasurement Measure(const AnchorFix& fix, double rangeValue, CalcRecord& calc,
                              const MessageSink& sink = {});

  private:
    Position anchor_;
    FixWatch fixes_;
};

}  // namespace nav
