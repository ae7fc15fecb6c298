#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "ais/receiver.h"
#include "ais/targets.h"
#include "ais/watch.h"

// The program's AIS state: the receiver the "!" sentences go to, the targets it heard and the
// once-a-second watch over them. It keeps its own steady clock, so that the targets' times and
// the own fix's time are on one scale.
namespace ais {

// The own vessel as the navigation state has it.
struct OwnVessel {
    double lat = 0.0;
    double lon = 0.0;
    double cog = 0.0;
    double sog = 0.0;
    bool inputRunning = false;          // an input source runs
    std::uint64_t positionUpdates = 0;  // the decoders' count of new positions
};

class AisTraffic {
  public:
    // A fix older than this is stale: no CPA, no alarm.
    static constexpr double kFixStaleAfter = 5.0;

    using Clock = std::function<double()>;  // seconds, steady
    explicit AisTraffic(Clock clock = SteadyClock());
    static Clock SteadyClock();

    // An "!" sentence from the assembler.
    void TakeSentence(std::string_view sentence);
    // A message decoded elsewhere, heard now.
    void TakeMessage(const Message& message) { targets_.Take(message, Now()); }

    // Once a second: targets not heard for 20 minutes go, and the watch looks at the rest
    // against the own vessel when its fix is live (an input runs, a position is set and a new
    // one came within kFixStaleAfter).
    void Tick(const OwnVessel& own, const AlarmLimits& limits);

    // The decoders' count of new positions after a sentence: a change is a new own fix, now.
    void NoteFix(std::uint64_t positionUpdates);
    // The own vessel's motion as of its last fix, when that fix is live at `Now()`.
    std::optional<Motion> LiveFix(const OwnVessel& own);

    double Now() const { return clock_(); }
    // Another clock, for a test that steps time itself.
    void SetClock(Clock clock) { clock_ = std::move(clock); }
    const TargetTable& Targets() const { return targets_; }
    const AisWatch& Watch() const { return watch_; }
    void Acknowledge() { watch_.Acknowledge(); }
    const AisReceiver& Receiver() const { return receiver_; }
    // Incremented by every Tick, so a window can tell a new look from one it has shown.
    std::uint64_t Ticks() const { return ticks_; }
    // Nothing heard, nothing watched: a new start of the input.
    void Clear();

  private:
    Clock clock_;
    AisReceiver receiver_;
    TargetTable targets_;
    AisWatch watch_;
    std::uint64_t ticks_ = 0;
    std::uint64_t positionsSeen_ = 0;
    double fixTime_ = -1e300;
};

}  // namespace ais
