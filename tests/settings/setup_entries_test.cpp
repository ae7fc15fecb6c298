/*
 * Checks the round trip between stored settings and what the setup dialog shows, with no widget
 * involved. EntriesOf formats AppSettings as entries, a test overwrites some of them, and
 * ConfirmSetup reads them back on top of the settings passed with them. Its outcome carries either
 * a message and the field at fault, or the new settings. The table of broken input pins the order
 * of the checks; the other tests pin rounding, unit conversion and what stays when nothing is
 * chosen.
 */
#include "settings/setup_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/settings/setup_sample.h"

namespace settings {
namespace {

// The setup sample, with a position the dialog does not show.
AppSettings Sample() {
    AppSettings s = settings_test::SetupSample();
    // Set here so that StoresEveryEntry can see ConfirmSetup start from the given settings: had it
    // started from fresh ones, 52.5 would be lost.
    s.CurLat = 52.5f;
    return s;
}

TEST(EntriesOf, ShowTheSettingsAsTheDialogOpens) {
    const SetupEntries e = EntriesOf(Sample());
    EXPECT_EQ(e.baudrate, "9600");
    EXPECT_TRUE(e.bits7 && e.parityYes && !e.stopBits1);
    EXPECT_EQ(e.port, "3");
    EXPECT_EQ(e.handshake, 2);
    EXPECT_EQ(e.commBuffer, "2048");
    EXPECT_EQ(e.rThreshold, "50");
    EXPECT_EQ(e.interval, "30");
    EXPECT_EQ(e.testRate, "4");
    EXPECT_EQ(e.unit, 0);
    EXPECT_EQ(e.vSpeed, "6.0");
    // The sign is split off: -3.5 opens as the text "3.5" with West chosen.
    EXPECT_EQ(e.variation, "3.5");
    EXPECT_TRUE(e.variationWest);
    EXPECT_EQ(e.gridDist, "2.50");
    EXPECT_TRUE(e.verifyChecksum && !e.acceptNmea23 && !e.skipVoidFixes);

    AppSettings metric;
    metric.DistanceUnit = "Km";
    metric.DistanceFactor = 1.852f;
    // No handshake option has the number 7, so the entry opens as -1, which means no choice.
    metric.Handshake = 7;
    EXPECT_EQ(EntriesOf(metric).unit, 2);
    EXPECT_EQ(EntriesOf(metric).vSpeed, "9.3");  // 5 knots in km/h
    EXPECT_EQ(EntriesOf(metric).handshake, -1);
    EXPECT_FALSE(EntriesOf(metric).variationWest);  // 0 opens with "E"
}

TEST(ConfirmSetup, ChecksInOrderAndStoresNothingOnAFailure) {
    struct Case {
        const char* name;
        const char* text;  // typed into the row's field
        const char* message;
        SetupField field;
    };
    // Each row also breaks every later field, so a check running out of turn shows as the
    // wrong message.
    const std::vector<Case> cases{
        {"grid two commas", "1,5,0", "Grid distance not numeric", SetupField::GridDist},
        {"grid empty", "", "Grid distance not numeric", SetupField::GridDist},
        {"grid zero", "0,00", "Grid distance cannot be zero", SetupField::GridDist},
        {"grid negative", "-1", "Grid distance cannot be negative", SetupField::GridDist},
        {"testrate", "abc", "Testinterval cannot be zero", SetupField::TestRate},
        {"testrate rounds to 0", "0,4", "Testinterval cannot be zero", SetupField::TestRate},
        {"buffer", "0", "Rbuffer cannot be zero", SetupField::CommBuffer},
        {"threshold", "", "Rthreshold cannot be zero", SetupField::RThreshold},
        {"speed", "5 kn", "Speed not numeric", SetupField::VSpeed},
        {"speed huge", "1e39", "Speed not numeric", SetupField::VSpeed},
        {"variation", "3.5W", "Variation not numeric", SetupField::Variation},
        {"cpa", "0.5nm", "CPA alarm not numeric", SetupField::AisCpa},
        {"cpa negative", "-0,1", "CPA alarm cannot be negative", SetupField::AisCpa},
        {"tcpa", "", "TCPA alarm not numeric", SetupField::AisTcpa},
        {"tcpa negative", "-5", "TCPA alarm cannot be negative", SetupField::AisTcpa},
        {"own speed", "2 kn", "Own speed not numeric", SetupField::AisQuietBelow},
        {"own speed negative", "-1", "Own speed cannot be negative", SetupField::AisQuietBelow},
    };
    // Indexed by the value of SetupField, so this list must keep the order of the enumerators,
    // which is also the order of the checks.
    std::string SetupEntries::*const order[] = {
        &SetupEntries::gridDist,   &SetupEntries::testRate, &SetupEntries::commBuffer,
        &SetupEntries::rThreshold, &SetupEntries::vSpeed,   &SetupEntries::variation,
        &SetupEntries::aisCpa,     &SetupEntries::aisTcpa,  &SetupEntries::aisQuietBelow};
    // One failing text for each field in order: "0" where the check refuses zero, "x" where it
    // asks for a number.
    const char* const broken[] = {"x", "0", "0", "0", "x", "x", "x", "x", "x"};
    for (const Case& c : cases) {
        SetupEntries e = EntriesOf(Sample());
        const auto row = static_cast<std::size_t>(c.field);
        // Fields before the row keep their valid sample text, so the row's own check is the first
        // that can fail. For the last field the loop does not run.
        for (std::size_t later = row + 1; later < std::size(order); ++later) {
            e.*order[later] = broken[later];
        }
        e.*order[row] = c.text;
        const SetupOutcome outcome = ConfirmSetup(e, Sample());
        EXPECT_FALSE(outcome.ok) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        EXPECT_EQ(outcome.field, c.field) << c.name;
    }
}

TEST(ConfirmSetup, StoresEveryEntry) {
    SetupEntries e = EntriesOf(Sample());
    e.baudrate = "110";
    e.bits7 = false;
    e.parityYes = false;
    e.stopBits1 = true;
    e.port = "4";
    e.handshake = 1;
    e.commBuffer = "512 bytes";  // leading numeric values
    e.rThreshold = "1.6";
    e.interval = "";  // not checked: stores 0
    // Halves round up here: 2.5 is stored as 3, where rounding to the even neighbour would give 2.
    e.testRate = "2,5";
    e.gridDist = " 0,5 ";
    e.vSpeed = "7,5";
    e.variation = "1,25";
    e.variationWest = false;
    e.acceptNmea23 = true;
    // Option 1 is "M". Unit and factor have to change together, since the typed speed is divided
    // by the new factor: 7.5 / 1.15078 is about 6.52 knots.
    e.unit = 1;

    const SetupOutcome outcome = ConfirmSetup(e, Sample());
    ASSERT_TRUE(outcome.ok) << outcome.message;
    const AppSettings& s = outcome.settings;
    EXPECT_EQ(s.Baudrate, "110");
    EXPECT_EQ(s.Bits, "8");
    EXPECT_EQ(s.Parity, "N");
    EXPECT_EQ(s.StopBits, "1");
    EXPECT_EQ(s.Port, "4");
    EXPECT_EQ(s.Handshake, 1);
    EXPECT_EQ(s.Buffer, 512);
    EXPECT_EQ(s.RThreshold, 2);
    EXPECT_EQ(s.TrackInterval, 0);
    EXPECT_EQ(s.TestRate, 3);
    // The grid distance is stored as typed, without dividing by the unit factor as the speed is.
    EXPECT_EQ(s.GridDist, 0.5f);
    EXPECT_EQ(s.DistanceUnit, "M");
    EXPECT_EQ(s.DistanceFactor, 1.15078f);
    // The speed is typed in the new unit and kept in knots.
    EXPECT_EQ(s.VesselSpeed, static_cast<float>(7.5 / 1.15078f));
    EXPECT_EQ(s.UserVariation, 1.25f);
    EXPECT_TRUE(s.AcceptNmea23 && s.VerifyChecksum && !s.SkipVoidFixes);
    EXPECT_EQ(s.CurLat, 52.5f);  // what the dialog does not show stays
}

TEST(ConfirmSetup, AisLimitsAreShownAndStored) {
    AppSettings metric;
    metric.DistanceUnit = "Km";
    metric.DistanceFactor = 1.852f;
    SetupEntries e = EntriesOf(metric);
    // 0.5 * 1.852 = 0.926, shown with two decimals.
    EXPECT_EQ(e.aisCpa, "0.93");  // 0.5 nm in km
    EXPECT_EQ(e.aisTcpa, "20");
    EXPECT_TRUE(e.aisAlarm);
    EXPECT_EQ(e.aisQuietBelow, "0");

    // Untouched, the exact limit stays, so the settings file keeps no rounded copy of it.
    SetupOutcome untouched = ConfirmSetup(e, metric);
    ASSERT_TRUE(untouched.ok) << untouched.message;
    // Reading the shown text back would give 0.93 / 1.852, about 0.502, and the limit would drift
    // on each confirmation.
    EXPECT_EQ(untouched.settings.AisCpaLimit, 0.5f);

    e.aisCpa = "1,852";
    e.aisTcpa = "12.5";
    e.aisAlarm = false;
    // The own speed limit is not converted: 1.5 stays 1.5 although the unit is km.
    e.aisQuietBelow = "1,5";
    const SetupOutcome typed = ConfirmSetup(e, metric);
    ASSERT_TRUE(typed.ok) << typed.message;
    EXPECT_FLOAT_EQ(typed.settings.AisCpaLimit, 1.0f);  // typed in km, kept in nm
    EXPECT_EQ(typed.settings.AisTcpaLimit, 12.5f);
    EXPECT_FALSE(typed.settings.AisAlarm);
    EXPECT_EQ(typed.settings.AisQuietBelow, 1.5f);

    // The same text read in a newly chosen unit.
    SetupEntries nautical = EntriesOf(metric);
    // The text is still "0.93", but with another unit it is a new value, so the exact 0.5 is not
    // kept.
    nautical.unit = 0;
    EXPECT_FLOAT_EQ(ConfirmSetup(nautical, metric).settings.AisCpaLimit, 0.93f);
}

TEST(ConfirmSetup, NoChoiceKeepsTheSetting) {
    SetupEntries e = EntriesOf(Sample());
    // The baudrate entry is optional; empty stands for a list with nothing selected, as -1 does
    // for the numbered choices.
    e.baudrate.reset();
    e.handshake = -1;
    e.unit = -1;
    // West turns the shown "3.5" back into a negative value.
    e.variationWest = true;
    const SetupOutcome outcome = ConfirmSetup(e, Sample());
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.settings.Baudrate, "9600");
    EXPECT_EQ(outcome.settings.Handshake, 2);
    EXPECT_EQ(outcome.settings.DistanceUnit, "Nm");
    EXPECT_EQ(outcome.settings.UserVariation, -3.5f);
}

TEST(ConfirmSetup, CountsAreHeldWithin16Bits) {
    SetupEntries e = EntriesOf(AppSettings{});
    // The limits are those of a signed 16-bit number. Cut down to 16 bits instead of held, 100000
    // would turn into -31072.
    e.commBuffer = "100000";
    e.interval = "-99999";
    const SetupOutcome outcome = ConfirmSetup(e, AppSettings{});
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.settings.Buffer, 32767);
    EXPECT_EQ(outcome.settings.TrackInterval, -32768);
}

}  // namespace
}  // namespace settings
