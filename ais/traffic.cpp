/*
 * Feeds sentences through the receiver into the target table and runs the watch over that table on
 * each Tick, all timed by one clock. A fix counts as new when the update count changes, not when
 * the coordinates do, so a vessel lying still keeps a live fix.
 */
#include "ais/traffic.h"

#include <utility>

namespace ais {

AisTraffic::Clock AisTraffic::SteadyClock() {
    return SteadySeconds;
}

AisTraffic::AisTraffic(Clock clock) : clock_(std::move(clock)) {}

void AisTraffic::TakeSentence(std::string_view sentence) {
    const double now = Now();
    if (const Message* message = receiver_.Take(sentence, now)) {
        targets_.Take(*message, now);
    }
}

void AisTraffic::NoteFix(std::uint64_t positionUpdates) {
    if (positionUpdates != positionsSeen_) {
        positionsSeen_ = positionUpdates;
        fixTime_ = Now();
    }
}

std::optional<Motion> AisTraffic::LiveFix(const OwnVessel& own) {
    NoteFix(own.positionUpdates);
    const double now = Now();
    // Exactly 0, 0 stands for no position yet; a zero in only one of the two is accepted.
    const bool positionSet = own.lat != 0.0 || own.lon != 0.0;
    if (!own.inputRunning || !positionSet || now - fixTime_ > kFixStaleAfter) {
        return std::nullopt;
    }
    return Motion{own.lat, own.lon, own.sog, own.cog, fixTime_};
}

void AisTraffic::Tick(const OwnVessel& own, const AlarmLimits& limits) {
    const double now = Now();
    targets_.Expire(now);
    watch_.Update(targets_, LiveFix(own), limits, now);
    ++ticks_;
}

void AisTraffic::Clear() {
    targets_.Clear();
    watch_ = AisWatch{};
}

}  // namespace ais
