#include "ais/watch.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using ais::AisWatch;
using ais::AlarmLimits;
using ais::Approach;

constexpr double kNm = 1.0 / 60.0;

TEST(Danger, EntersBelowTheLimitsAndLeavesOnlyBeyondTheMargin) {
    const AlarmLimits limits;  // 0.5 nm, 20 min
    struct Case {
        double cpa, tcpa;
        bool enters, stays;
    };
    const std::vector<Case> cases{
        {0.49, 10.0, true, true},   {0.50, 10.0, false, true}, {0.59, 10.0, false, true},
        {0.61, 10.0, false, false}, {0.1, -0.1, false, false}, {0.1, 0.0, true, true},
        {0.1, 20.0, true, true},    {0.1, 20.5, false, true},  {0.1, 21.5, false, false},
    };
    for (const Case& c : cases) {
        const Approach a{1.0, 0.0, c.cpa, c.tcpa};
        EXPECT_EQ(ais::EntersDanger(a, limits), c.enters) << c.cpa << " " << c.tcpa;
        EXPECT_EQ(ais::StaysDangerous(a, limits), c.stays) << c.cpa << " " << c.tcpa;
    }
    AlarmLimits small;
    small.cpa = 0.1;  // the margin is at least 0.05 nm
    EXPECT_TRUE(ais::StaysDangerous({1.0, 0.0, 0.14, 5.0}, small));
    EXPECT_FALSE(ais::StaysDangerous({1.0, 0.0, 0.16, 5.0}, small));
}

// One target heading south towards the own vessel, which sails north at `ownSpeed`: its CPA is
// `offset` nm, its TCPA a few minutes.
struct Scene {
    ais::TargetTable targets;
    AisWatch watch;
    AlarmLimits limits;

    void Target(std::uint32_t mmsi, double offset, double now) {
        ais::Message m;
        m.Type = 1;
        m.Set(ais::Field::Mmsi, static_cast<std::int32_t>(mmsi));
        m.Set(ais::Field::Lat, static_cast<std::int32_t>(2 * kNm * 600000));
        m.Set(ais::Field::Lon, static_cast<std::int32_t>(offset * kNm * 600000));
        m.Set(ais::Field::Speed, 100);
        m.Set(ais::Field::Course, 1800);
        targets.Take(m, now);
    }
    void Update(double now, double ownSpeed = 5.0, bool fix = true) {
        std::optional<ais::Motion> own;
        if (fix) {
            own = ais::Motion{0.0, 0.0, ownSpeed, 0.0, now};
        }
        watch.Update(targets, own, limits, now);
    }
};

TEST(AisWatch, AlarmsOnceUntilAcknowledgedAndAgainOnlyAfterLeaving) {
    Scene s;
    s.Target(1, 0.3, 0.0);
    s.Update(0.0);
    ASSERT_EQ(s.watch.Views().size(), 1u);
    EXPECT_TRUE(s.watch.Views()[0].dangerous);
    EXPECT_TRUE(s.watch.Alarming());
    s.watch.Acknowledge();
    EXPECT_FALSE(s.watch.Alarming());
    s.Target(1, 0.55, 1.0);  // wavers above the limit, within the margin
    s.Update(1.0);
    EXPECT_TRUE(s.watch.Views()[0].dangerous);
    EXPECT_TRUE(s.watch.Views()[0].acknowledged);
    s.Target(1, 0.45, 2.0);
    s.Update(2.0);
    EXPECT_FALSE(s.watch.Alarming());  // still the acknowledged danger
    s.Target(1, 0.7, 3.0);             // clear beyond the margin
    s.Update(3.0);
    EXPECT_FALSE(s.watch.Views()[0].dangerous);
    s.Target(1, 0.3, 4.0);
    s.Update(4.0);
    EXPECT_TRUE(s.watch.Alarming());  // a new danger
}

TEST(AisWatch, NoAlarmWithoutAFixOrBelowTheQuietSpeedButStillDangerous) {
    Scene s;
    s.Target(1, 0.3, 0.0);
    s.Update(0.0, 5.0, false);
    EXPECT_FALSE(s.watch.Alarming());
    EXPECT_FALSE(s.watch.Views()[0].approach.has_value());
    EXPECT_FALSE(s.watch.Views()[0].dangerous);

    s.limits.quietBelow = 2.0;
    s.Update(1.0, 1.5);
    EXPECT_TRUE(s.watch.Views()[0].dangerous);
    EXPECT_FALSE(s.watch.Alarming());
    s.Update(2.0, 2.5);
    EXPECT_TRUE(s.watch.Alarming());

    s.limits.enabled = false;
    s.Update(3.0, 2.5);
    EXPECT_TRUE(s.watch.Views()[0].dangerous);
    EXPECT_FALSE(s.watch.Alarming());
}

TEST(AisWatch, DangerousFirstThenByRangeAndLostTargetsAreNoDanger) {
    Scene s;
    s.Target(1, 3.0, 0.0);     // far off to the side
    s.Target(2, 1.5, 0.0);     // nearer, no danger
    s.Target(3, 0.2, 0.0);     // dangerous, farthest of the three but first
    s.Target(4, 0.1, -400.0);  // heard 400 s ago: lost
    s.Update(0.0);
    std::vector<std::uint32_t> order;
    for (const ais::TargetView& view : s.watch.Views()) {
        order.push_back(view.mmsi);
    }
    // The lost one, carried 400 s on towards the own vessel, is 0.9 nm off.
    EXPECT_EQ(order, (std::vector<std::uint32_t>{3, 4, 2, 1}));
    EXPECT_TRUE(s.watch.Find(4)->lost);
    EXPECT_FALSE(s.watch.Find(4)->dangerous);
}

}  // namespace
