/*
 * Checks the table of AIS targets: decoded messages go in through Take with the time they were
 * heard, and are merged per MMSI into one Target. Position and static data arrive in separate
 * messages and keep separate times. Targets leave by age through Expire, or when the table is
 * full.
 */
#include "ais/targets.h"

#include <gtest/gtest.h>

#include <string>

#include "ais/receiver.h"

namespace {

// A position report of class A: MMSI 244660274 at 52.855395 N 5.678283 E, from the corpus.
constexpr const char* kPosition = "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*29";
// The same station's own report on VDO.
constexpr const char* kOwnPosition = "!AIVDO,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*2B";

// For sentences that make a complete message by themselves; the callers hand the result to the
// table at once, before the receiver takes another sentence.
const ais::Message& Decoded(ais::AisReceiver& receiver, const char* sentence) {
    const ais::Message* message = receiver.Take(sentence, 0.0);
    EXPECT_NE(message, nullptr) << sentence;
    return *message;
}

TEST(TargetTable, TakesPositionsAndNeverTheOwnStation) {
    ais::AisReceiver receiver;
    ais::TargetTable table;
    // Both sentences carry the same payload and MMSI, so the refusal can only come from VDO
    // against VDM.
    EXPECT_FALSE(table.Take(Decoded(receiver, kOwnPosition), 10.0));
    EXPECT_TRUE(table.Targets().empty());
    EXPECT_TRUE(table.Take(Decoded(receiver, kPosition), 10.0));
    const ais::Target* t = table.Find(244660274);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Kind, ais::TargetKind::ClassA);
    EXPECT_NEAR(*t->Lat, 52.855395, 1e-6);
    EXPECT_NEAR(*t->Lon, 5.678283, 1e-6);
    EXPECT_EQ(t->Sog, 0.0);
    EXPECT_FALSE(t->Heading.has_value());  // 511: not available
    EXPECT_EQ(t->Label(), "244660274");
    EXPECT_EQ(t->PositionTime, 10.0);
}

// Label falls back to the MMSI until a name is known. LastHeard moves with any message,
// PositionTime only with a position, so a name heard at 5.0 does not make the old position look
// fresh.
TEST(TargetTable, StaticDataNamesTheTarget) {
    ais::AisReceiver receiver;
    ais::TargetTable table;
    table.Take(Decoded(receiver, kPosition), 0.0);
    ais::Message named;
    named.Type = 24;
    named.Set(ais::Field::Mmsi, 244660274);
    named.Set(ais::TextField::ShipName, "LIBERTAS");
    named.Set(ais::Field::ShipType, 37);
    table.Take(named, 5.0);
    const ais::Target* t = table.Find(244660274);
    EXPECT_EQ(t->Label(), "LIBERTAS");
    EXPECT_EQ(t->ShipType, 37);
    EXPECT_TRUE(t->HasPosition());    // kept from the position report
    EXPECT_EQ(t->PositionTime, 0.0);  // the static message moved nothing
    EXPECT_EQ(t->LastHeard, 5.0);
}

TEST(TargetTable, LostAfterSixMinutesRemovedAfterTwenty) {
    ais::AisReceiver receiver;
    ais::TargetTable table;
    table.Take(Decoded(receiver, kPosition), 0.0);
    const ais::Target& t = table.Targets().begin()->second;
    // Both limits are exclusive: at exactly 360 s the target is not yet lost, and at exactly 1200
    // s it is still kept.
    EXPECT_FALSE(ais::TargetTable::IsLost(t, 360.0));
    EXPECT_TRUE(ais::TargetTable::IsLost(t, 361.0));
    table.Expire(1200.0);
    EXPECT_EQ(table.Targets().size(), 1u);
    // This removes the entry that t refers to, so t must not be used below.
    table.Expire(1201.0);
    EXPECT_TRUE(table.Targets().empty());
}

TEST(TargetTable, IsBounded) {
    ais::TargetTable table;
    for (std::uint32_t mmsi = 1; mmsi <= ais::TargetTable::kMaxTargets + 10; ++mmsi) {
        ais::Message m;
        m.Type = 1;
        m.Set(ais::Field::Mmsi, static_cast<std::int32_t>(mmsi));
        // The MMSI doubles as the time, so the lowest numbers are the oldest. Ten too many push
        // out 1 to 10, and 11 is the oldest one left.
        table.Take(m, mmsi);
    }
    EXPECT_EQ(table.Targets().size(), ais::TargetTable::kMaxTargets);
    EXPECT_EQ(table.Find(10), nullptr);  // heard longest ago
    EXPECT_NE(table.Find(11), nullptr);
}

}  // namespace
