/*
 * Works out which targets are dangerous and whether the alarm sounds. Update rebuilds the views
 * from the target table and carries the danger and acknowledged flags from one call to the next in
 * states_, so each verdict depends on the previous one. Acknowledge changes those flags between
 * two calls, and the next Update keeps them for targets that are still dangerous.
 */
#include "ais/watch.h"

#include <algorithm>
#include <tuple>

namespace ais {

bool EntersDanger(const Approach& a, const AlarmLimits& limits) {
    return a.cpa < limits.cpa && a.tcpa >= 0.0 && a.tcpa <= limits.tcpa;
}

bool StaysDangerous(const Approach& a, const AlarmLimits& limits) {
    // With a CPA limit of 0.5 the margin is 0.1, so danger lasts up to 0.6; with a limit of 0.1
    // the share is only 0.02, so the minimum of 0.05 applies and gives 0.15.
    const double margin = std::max(limits.cpa * kCpaMargin, kMinCpaMargin);
    return a.cpa <= limits.cpa + margin && a.tcpa >= 0.0 && a.tcpa <= limits.tcpa + kTcpaMargin;
}

void AisWatch::Update(const TargetTable& targets, const std::optional<Motion>& own,
                      const AlarmLimits& limits, double now) {
    views_.clear();
    std::map<std::uint32_t, State> states;
    bool unacknowledged = false;
    for (const auto& [mmsi, target] : targets.Targets()) {
        TargetView view;
        view.mmsi = mmsi;
        view.lost = TargetTable::IsLost(target, now);
        if (own && target.HasPosition()) {
            const Motion motion{*target.Lat, *target.Lon, target.Sog.value_or(0.0),
                                target.Cog.value_or(0.0), target.PositionTime};
            view.approach = ClosestApproach(*own, motion);
        }
        const auto before = states_.find(mmsi);
        const State was = before == states_.end() ? State{} : before->second;
        State state;
        // A lost target, or one without an approach, stops being dangerous and loses its
        // acknowledgement; to count again it must pass the stricter EntersDanger.
        if (view.approach && !view.lost) {
            state.dangerous = was.dangerous ? StaysDangerous(*view.approach, limits)
                                            : EntersDanger(*view.approach, limits);
        }
        state.acknowledged = state.dangerous && was.dangerous && was.acknowledged;
        view.dangerous = state.dangerous;
        view.acknowledged = state.acknowledged;
        unacknowledged = unacknowledged || (state.dangerous && !state.acknowledged);
        states[mmsi] = state;
        views_.push_back(view);
    }
    // Only targets still in the table were copied, so the states of removed ones go here.
    states_.swap(states);
    alarming_ = unacknowledged && limits.enabled && own && own->sog >= limits.quietBelow;
    std::sort(views_.begin(), views_.end(), [](const TargetView& a, const TargetView& b) {
        auto key = [](const TargetView& v) {
            // false sorts before true, hence the negations: dangerous first, then those with a
            // known range, then the nearer; the MMSI settles ties.
            return std::make_tuple(!v.dangerous, !v.approach.has_value(),
                                   v.approach ? v.approach->range : 0.0, v.mmsi);
        };
        return key(a) < key(b);
    });
}

const TargetView* AisWatch::Find(std::uint32_t mmsi) const {
    for (const TargetView& view : views_) {
        if (view.mmsi == mmsi) {
            return &view;
        }
    }
    return nullptr;
}

void AisWatch::Acknowledge() {
    for (auto& [mmsi, state] : states_) {
        state.acknowledged = state.dangerous;
    }
    for (TargetView& view : views_) {
        view.acknowledged = view.dangerous;
    }
    alarming_ = false;
}

}  // namespace ais
