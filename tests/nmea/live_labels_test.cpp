#include "nmea/live_labels.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "nmea/fix_labels.h"
#include "nmea/position_fields.h"
#include "settings/app_settings.h"

namespace {

// A text left pending reads as the text made at once would, however it is read, and any later
// assignment or clearing replaces what is pending.
TEST(LiveText, PendingTextsReadAsTheMadeText) {
    nmea::LiveText course;
    nmea::SetCourseLabel(course, 84.4f);
    nmea::LiveText copy = course;  // copied while pending
    EXPECT_EQ(course.Text(), "84.4\u00B0 T");
    EXPECT_EQ(copy, "84.4\u00B0 T");
    std::ostringstream printed;
    printed << copy;
    EXPECT_EQ(printed.str(), "84.4\u00B0 T");

    nmea::LiveText latitude;
    nmea::SetLatitudeLabel(latitude, "4807.038123", "N");
    const std::string& text = latitude;
    EXPECT_EQ(text, "48\u00B007.038'N");
    nmea::SetLongitudeLabel(latitude, "01131.000", "E");
    EXPECT_EQ(latitude, "011\u00B031.00'E");
    nmea::SetLatitudeLabel(latitude, "48", "S");
    EXPECT_EQ(latitude, "48\u00B0'S");

    nmea::LiveText tijd;
    tijd.SetPendingChars("12:35:19");
    tijd = "fixed";
    EXPECT_EQ(tijd, "fixed");
    tijd.SetPendingChars("a text longer than fifteen characters");
    EXPECT_EQ(tijd, "a text longer than fifteen characters");
    tijd.SetPendingChars("09:05:07");
    tijd.clear();
    EXPECT_TRUE(tijd.empty());
}

// The speed label of an unknown unit keeps whatever it had, pending or made.
TEST(LiveText, SpeedOfAnUnknownUnitKeepsThePendingText) {
    settings::AppSettings settings;
    settings.DistanceUnit = "Nm";
    settings.DistanceFactor = 1.0f;
    nmea::LiveText speed;
    nmea::SetSpeedLabel(speed, 22.4f, settings);
    settings.DistanceUnit = "Furlong";
    nmea::SetSpeedLabel(speed, 5.0f, settings);
    EXPECT_EQ(speed, "22.4 Kts");
}

}  // namespace
