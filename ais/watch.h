#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "ais/cpa.h"
#include "ais/targets.h"

// The once-a-second look at the targets: each one's closest approach to the own vessel, which
// of them are dangerous, and whether the alarm sounds.
namespace ais {

struct AlarmLimits {
    double cpa = 0.5;         // nautical miles
    double tcpa = 20.0;       // minutes
    bool enabled = true;      // "AIS alarm"
    double quietBelow = 0.0;  // knots: no alarm while the own speed is lower
};

// A target becomes dangerous when its CPA is below the limit and its TCPA between 0 and the
// limit. It stays dangerous until its CPA is beyond the limit by kCpaMargin of the limit (at
// least kMinCpaMargin nm), or its TCPA is negative or beyond the limit by kTcpaMargin minutes,
// so that a CPA wavering about the limit does not raise the alarm again every few seconds.
inline constexpr double kCpaMargin = 0.2;
inline constexpr double kMinCpaMargin = 0.05;
inline constexpr double kTcpaMargin = 1.0;
bool EntersDanger(const Approach& approach, const AlarmLimits& limits);
bool StaysDangerous(const Approach& approach, const AlarmLimits& limits);

struct TargetView {
    std::uint32_t mmsi = 0;
    std::optional<Approach> approach;  // none without an own fix or a target position
    bool dangerous = false;
    bool acknowledged = false;  // dangerous, and "&Acknowledge" was pressed since it became so
    bool lost = false;
};

class AisWatch {
  public:
    // The targets against the own vessel's fix (none when there is no live fix) at `now`
    // (seconds on the targets' clock).
    void Update(const TargetTable& targets, const std::optional<Motion>& own,
                const AlarmLimits& limits, double now);

    // Dangerous targets first, then by range (targets without one last, by MMSI).
    const std::vector<TargetView>& Views() const { return views_; }
    const TargetView* Find(std::uint32_t mmsi) const;
    // A dangerous target that was not acknowledged, with the alarm on and the own vessel at
    // least at the quiet speed.
    bool Alarming() const { return alarming_; }
    // Silences every target dangerous now until it leaves the dangerous state.
    void Acknowledge();

  private:
    struct State {
        bool dangerous = false;
        bool acknowledged = false;
    };

    std::map<std::uint32_t, State> states_;
    std::vector<TargetView> views_;
    bool alarming_ = false;
};

}  // namespace ais
