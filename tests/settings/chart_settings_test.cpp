/*
 * Checks how the chart, tracksheet and AIS settings travel between AppSettings and the text of an
 * ini file, all in memory. A typical test loads from empty text to see the defaults, then changes
 * settings, saves them through Saved and loads the result into a second AppSettings. Searching the
 * saved text shows which entries were written and which were left out because they still hold
 * their default. No state is shared, since each test builds its own settings.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/app_settings.h"
#include "settings/ini_file.h"
#include "settings/settings_file.h"

namespace {

using settings::AppSettings;
using settings::IniFile;

// With the default empty text the result shows what a save adds to a new file; with earlier output
// it shows how entries already there are updated.
std::string Saved(const AppSettings& settings, const std::string& before = "") {
    IniFile ini(before);
    settings::SaveSettings(settings, ini);
    return ini.Text();
}

TEST(ChartSettings, FollowVesselIsOffAndAbsentFromAnUntouchedFile) {
    AppSettings loaded;
    settings::LoadSettings(loaded, IniFile(""));
    EXPECT_FALSE(loaded.FollowVessel);
    EXPECT_EQ(Saved(loaded).find("FollowVessel"), std::string::npos);
}

TEST(ChartSettings, FollowVesselIsKeptLikeTheChartToggles) {
    AppSettings on;
    on.FollowVessel = true;
    on.ShowChartTrack = true;
    std::string text = Saved(on);
    // The search string spans line ends, so it also fixes the section, the order and that nothing
    // stands between the entries. True is written as -1 and false as 0.
    EXPECT_NE(text.find("[Chart]\nCircles=0\nTrack=-1\nFollowVessel=-1\n"), std::string::npos)
        << text;
    AppSettings back;
    settings::LoadSettings(back, IniFile(text));
    EXPECT_TRUE(back.FollowVessel);
    EXPECT_TRUE(back.ShowChartTrack);

    // Turned off again, the entry the file holds is written as off.
    back.FollowVessel = false;
    std::string off = Saved(back, text);
    EXPECT_NE(off.find("FollowVessel=0"), std::string::npos) << off;
    AppSettings again;
    settings::LoadSettings(again, IniFile(off));
    EXPECT_FALSE(again.FollowVessel);
}

// The tracksheet follows the vessel unless the user turned it off, which the file then keeps.
TEST(ChartSettings, TheSheetFollowsTheVesselUntilTurnedOff) {
    AppSettings loaded;
    settings::LoadSettings(loaded, IniFile(""));
    EXPECT_TRUE(loaded.FollowSheetVessel);
    EXPECT_EQ(Saved(loaded).find("FollowVessel"), std::string::npos);
    loaded.FollowSheetVessel = false;
    const std::string text = Saved(loaded);
    // Two sections have a FollowVessel key. The Griddist line before it shows that this is the
    // tracksheet's entry, not the one in [Chart].
    EXPECT_NE(text.find("Griddist=1\nFollowVessel=0\n"), std::string::npos) << text;
    AppSettings back;
    settings::LoadSettings(back, IniFile(text));
    EXPECT_FALSE(back.FollowSheetVessel);
    EXPECT_FALSE(back.FollowVessel);
}

TEST(AisSettings, DefaultsAreAbsentFromAnUntouchedFile) {
    AppSettings loaded;
    settings::LoadSettings(loaded, IniFile(""));
    EXPECT_EQ(loaded.AisCpaLimit, 0.5f);
    EXPECT_EQ(loaded.AisTcpaLimit, 20.0f);
    EXPECT_TRUE(loaded.AisAlarm && loaded.ShowChartAis && loaded.ShowSheetAis);
    EXPECT_EQ(loaded.AisQuietBelow, 0.0f);
    EXPECT_EQ(Saved(loaded).find("AIS"), std::string::npos);
}

TEST(AisSettings, ChangedOnesAreWrittenInTheirOwnSection) {
    AppSettings changed;
    changed.AisCpaLimit = 1.25f;
    changed.AisQuietBelow = 2.0f;
    changed.ShowSheetAis = false;
    std::string text = Saved(changed);
    // CpaAlarm is followed at once by NoAlarmBelow and then Sheet, so the settings left at their
    // defaults add no lines between them. Both numbers are exact in binary, so the reloaded values
    // can be compared with plain equality.
    EXPECT_NE(text.find("[AIS]\nCpaAlarm=1.25\nNoAlarmBelow=2\nSheet=0\n"), std::string::npos)
        << text;
    AppSettings back;
    settings::LoadSettings(back, IniFile(text));
    EXPECT_EQ(back.AisCpaLimit, 1.25f);
    // The saved section has no line for this limit, so the 20 comes from the default.
    EXPECT_EQ(back.AisTcpaLimit, 20.0f);
    EXPECT_EQ(back.AisQuietBelow, 2.0f);
    EXPECT_FALSE(back.ShowSheetAis);
    EXPECT_TRUE(back.ShowChartAis && back.AisAlarm);

    AppSettings lower;
    // Section and keys are all in lower case here, unlike the spelling that a save uses.
    settings::LoadSettings(lower, IniFile("[ais]\ntcpaalarm=6\nalarm=0\n"));
    EXPECT_EQ(lower.AisTcpaLimit, 6.0f);
    EXPECT_FALSE(lower.AisAlarm);
}

TEST(ChartSettings, TrackAndChartEntriesReadInEitherCase) {
    AppSettings s;
    settings::LoadSettings(s, IniFile("[track]\ninterval=5\n[TRACKSHEET]\nGRIDDIST=0.5\n"
                                      "[chart]\ntrack=-1\ncircles=-1\nfollowvessel=-1\n"));
    EXPECT_EQ(s.TrackInterval, 5);
    EXPECT_FLOAT_EQ(s.GridDist, 0.5f);
    EXPECT_TRUE(s.ShowChartTrack);
    EXPECT_TRUE(s.ShowChartCircles);
    EXPECT_TRUE(s.FollowVessel);
}

}  // namespace
