#include "chart/calibration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using chart::CalibrationForm;

struct PicturePointOffset {
    float x;
    float y;
};

// The linear sample chart marked at its two reference pixels, 15 twips a pixel:
// 52°40'N 4°20'E at (160, 150) and 52°24'N 4°42'E at (1040, 790).
CalibrationForm LinearSample() {
    CalibrationForm form;
    form.description = "IJmuiden to Egmond sample";
    form.picturePath = "/charts/chartB-linear.png";
    // Pixels times 15: 160 and 150 give 2400 and 2250 here, 1040 and 790 give 15600 and 11850
    // below.
    form.mark1 = {2400.0f, 2250.0f};
    form.mark2 = {15600.0f, 11850.0f};
    form.boxes1 = {"52", "40", "N", "4", "20", "E"};
    form.boxes2 = {"52", "24", "N", "4", "42", "E"};
    form.linear = true;
    return form;
}

TEST(SaveChart, TheLinearSampleGivesItsChartRecord) {
    CalibrationForm form = LinearSample();
    chart::MarksResult result = chart::CheckSaveChart(form);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_FALSE(result.question);
    // Both axes agree on the scale: 880 pixels over 22 minutes of longitude and 640 over 16
    // minutes of latitude are each 40 pixels a minute, so nothing deviates.
    EXPECT_NEAR(result.dx, 0.0f, 0.01f);
    EXPECT_NEAR(result.dy, 0.0f, 0.01f);
    const chart::ChartRecord& record = result.record;
    EXPECT_EQ(record.DescriptionText(), "IJmuiden to Egmond sample");
    EXPECT_EQ(record.BitmapPath, "/charts/chartB-linear.png");
    EXPECT_FLOAT_EQ(record.RefLat, 52.6666679f);
    EXPECT_FLOAT_EQ(record.RefLon, 4.33333349f);
    EXPECT_FLOAT_EQ(record.RefX, 160.0f);
    EXPECT_FLOAT_EQ(record.RefY, 150.0f);
    // The positions are singles, so the latitude difference is not exactly 16 minutes.
    EXPECT_NEAR(record.Scale, -40.0f, 1e-4f);
}

TEST(SaveChart, TheMercatorSampleMarkedOnWholePixelsPassesItsCheck) {
    // The maker of the sample worked out 13.099017 px/min and a check of -1.327 twips in x from
    // exact latitudes; as singles they differ by a few millionths.
    chart::CalibrationMarks marks;
    marks.mark1 = {210.0f * 15, 271.0f * 15};
    marks.mark2 = {1389.0f * 15, 1135.0f * 15};
    marks.position1 = {53.0f, 3.0f + 50.0f / 60};
    marks.position2 = {52.0f + 20.0f / 60, 5.0f + 20.0f / 60};
    chart::MarksResult result = chart::CalibrateMarks(marks);
    ASSERT_TRUE(result.ok());
    EXPECT_NEAR(result.record.Scale, 13.099017f, 5e-5f);
    // At this scale 90 minutes of longitude should span about 1178.91 pixels, but the marks are
    // 1179 apart. The difference of -0.0885 pixel is -1.327 twips, small enough not to raise the
    // question.
    EXPECT_NEAR(result.dx, -1.327f, 0.05f);
    // The scale is worked out from the heights, so the y deviation is nothing but rounding.
    EXPECT_NEAR(result.dy, 0.0f, 0.002f);
    EXPECT_FALSE(result.question);
}

TEST(SaveChart, ScaleOfALinearChartIsStoredNegative) {
    chart::CalibrationMarks marks;
    marks.mark1 = {150.0f, 150.0f};
    marks.mark2 = {150.0f, 150.0f + 2.5f * 60 * 15};  // 2.5 px a minute, one degree apart
    marks.position1 = {51.0f, 3.0f};
    marks.position2 = {50.0f, 3.0f};
    marks.linear = true;
    chart::MarksResult result = chart::CalibrateMarks(marks);
    ASSERT_TRUE(result.ok());
    EXPECT_FLOAT_EQ(result.record.Scale, -2.5f);
    EXPECT_FALSE(result.question);  // vertical marks with one longitude pass the x test
}

TEST(SaveChart, ASouthernPointMarkedAboveTheOtherAsksTheQuestion) {
    chart::CalibrationMarks marks;
    // Mark 1 is the northern point yet lies lower on the picture, since y grows downwards.
    marks.mark1 = {150.0f, 9000.0f};
    marks.mark2 = {150.0f, 150.0f};
    marks.position1 = {51.0f, 3.0f};
    marks.position2 = {50.0f, 3.0f};
    marks.linear = true;
    chart::MarksResult result = chart::CalibrateMarks(marks);
    ASSERT_TRUE(result.ok());
    // The scale uses the size of the height difference, 8850 twips over 60 minutes or about 9.83
    // pixels a minute, and keeps the minus sign of a linear chart.
    EXPECT_FLOAT_EQ(result.record.Scale, -(8850.0f / 60 / 15));
    EXPECT_TRUE(result.question);
    // The southern point should lie 8850 twips below the other and lies 8850 above it, so the
    // deviation is twice that, 17700.
    EXPECT_FLOAT_EQ(result.dy, 2.0f * 8850.0f);
}

// The second mark may lie up to 10 twips from where the first mark and the scale put it, on
// either axis, without the question.
TEST(SaveChart, TheConsistencyLimitIsTenTwipsInclusive) {
    struct Case {
        PicturePointOffset offset;
        float dx;
        float dy;
        bool question;
    };
    // A linear chart, one degree of latitude apart and one longitude: 900 twips down is the
    // scale, and a mark to the side is off by as much in x. A mark above the first (the wrong
    // way) is off by twice its height in y.
    const std::vector<Case> cases{
        {{10.0f, 900.0f}, -10.0f, 0.0f, false},
        {{11.0f, 900.0f}, -11.0f, 0.0f, true},
        {{0.0f, -5.0f}, 0.0f, 10.0f, false},
        {{0.0f, -5.5f}, 0.0f, 11.0f, true},
    };
    for (const Case& c : cases) {
        chart::CalibrationMarks marks;
        marks.mark1 = {1000.0f, 1000.0f};
        marks.mark2 = {1000.0f + c.offset.x, 1000.0f + c.offset.y};
        marks.position1 = {51.0f, 3.0f};
        marks.position2 = {50.0f, 3.0f};
        marks.linear = true;
        chart::MarksResult result = chart::CalibrateMarks(marks);
        ASSERT_TRUE(result.ok());
        EXPECT_NEAR(result.dx, c.dx, 1e-3f) << c.offset.x << " " << c.offset.y;
        EXPECT_NEAR(result.dy, c.dy, 1e-3f) << c.offset.x << " " << c.offset.y;
        EXPECT_EQ(result.question, c.question) << c.offset.x << " " << c.offset.y;
    }
}

// A screen whose pixels are not square: each reference coordinate is divided by its own
// axis's twips.
TEST(SaveChart, ReferencePixelsUseEachAxissOwnTwips) {
    chart::CalibrationMarks marks;
    marks.mark1 = {1500.0f, 1200.0f};
    marks.mark2 = {1500.0f, 1200.0f + 60 * 24};
    marks.position1 = {51.0f, 3.0f};
    marks.position2 = {50.0f, 3.0f};
    marks.linear = true;
    marks.twipsPerPixelX = 15.0f;
    marks.twipsPerPixelY = 12.0f;
    chart::MarksResult result = chart::CalibrateMarks(marks);
    ASSERT_TRUE(result.ok());
    EXPECT_FLOAT_EQ(result.record.RefX, 100.0f);
    EXPECT_FLOAT_EQ(result.record.RefY, 100.0f);
}

TEST(SaveChart, AcrossTheDateLineTheEastWestCheckHolds) {
    chart::CalibrationMarks marks;
    marks.mark1 = {1000.0f, 1000.0f};
    marks.mark2 = {1000.0f + 60 * 30, 1000.0f + 60 * 30};  // 30 twips a minute
    marks.position1 = {-17.0f, 179.5f};
    // From 179.5 to -179.5 is one degree east, not 359 west. The 60 minutes at 30 twips then match
    // the 1800 twips between the marks in x.
    marks.position2 = {-18.0f, -179.5f};
    marks.linear = true;
    chart::MarksResult result = chart::CalibrateMarks(marks);
    ASSERT_TRUE(result.ok());
    EXPECT_NEAR(result.dx, 0.0f, 0.01f);
    EXPECT_FALSE(result.question);
}

TEST(SaveChart, ChecksInTheDialogsOrder) {
    // Each row breaks its own field and every field checked after it, so a check that runs out
    // of turn shows the wrong message.
    using Break = void (*)(CalibrationForm&);
    struct Case {
        const char* message;
        std::vector<Break> breaks;
    };
    // Entry i breaks the field behind messages[i], so both lists must stay in the order of the
    // checks. Limits are tried at their edge, such as 90 degrees and 60 minutes, and a mark at (0,
    // 0) counts as not set.
    std::vector<Break> all{
        [](CalibrationForm& f) { f.description.clear(); },
        [](CalibrationForm& f) { f.picturePath.clear(); },
        [](CalibrationForm& f) {
            f.mark1 = {0.0f, 0.0f};
        },
        [](CalibrationForm& f) {
            f.mark2 = {0.0f, 0.0f};
        },
        [](CalibrationForm& f) { f.boxes1.latns = "n"; },
        [](CalibrationForm& f) { f.boxes1.lonwe = ""; },
        [](CalibrationForm& f) { f.boxes1.latd = "90"; },
        [](CalibrationForm& f) { f.boxes1.lond = "180"; },
        [](CalibrationForm& f) { f.boxes1.latm = "60"; },
        [](CalibrationForm& f) { f.boxes1.lonm = "60"; },
        [](CalibrationForm& f) { f.boxes2.latns = "X"; },
        [](CalibrationForm& f) { f.boxes2.lonwe = "w"; },
        [](CalibrationForm& f) { f.boxes2.latd = "91"; },
        [](CalibrationForm& f) { f.boxes2.lond = "200"; },
        [](CalibrationForm& f) { f.boxes2.latm = "61"; },
        [](CalibrationForm& f) { f.boxes2.lonm = "75"; },
        [](CalibrationForm& f) { f.boxes2 = {"52", "40", "N", "4", "42", "E"}; },
        [](CalibrationForm& f) { f.mark2.y = f.mark1.y; },
        [](CalibrationForm& f) { f.picturePath = "/charts/" + std::string(80, 'b') + ".png"; },
    };
    const std::vector<std::string> messages{
        "No description",
        "No bitmap loaded",
        "Position 1 not marked",
        "Position 2 not marked",
        "Latitude 1 must be N or S",
        "Longitude 1 must be W or E",
        "Latitude 1 must be less 90 degrees",
        "Longitude 1 must be less 180 degrees",
        "Latitude 1 must be less 60 minutes",
        "Longitude 1 must be less 60 minutes",
        "Latitude 2 must be N or S",
        "Longitude 2 must be W or E",
        "Latitude 2 must be less 90 degrees",
        "Longitude 2 must be less 180 degrees",
        "Latitude 2 must be less 60 minutes",
        "Longitude 2 must be less 60 minutes",
        "Latitudes cannot be the same",
        std::string(chart::kSameHeightMessage),
        "The bitmap path is longer than the 81 characters a chart file can store",
    };
    // Stops here on a mismatch, because the loop indexes both lists with the same row.
    ASSERT_EQ(all.size(), messages.size());
    for (std::size_t row = 0; row < all.size(); ++row) {
        CalibrationForm form = LinearSample();
        // Later breaks first, so that a row's own break (position 2 replaced whole) wins.
        for (std::size_t i = all.size(); i-- > row;) {
            all[i](form);
        }
        chart::MarksResult result = chart::CheckSaveChart(form);
        EXPECT_EQ(result.message, messages[row]) << "row " << row;
    }
}

TEST(SaveChart, AMarkOnOneAxisOnlyCountsAsMarked) {
    CalibrationForm form = LinearSample();
    // Only a mark with both coordinates at zero is taken as missing; x = 0 is a valid left edge.
    form.mark1 = {0.0f, 2250.0f};
    EXPECT_TRUE(chart::CheckSaveChart(form).ok());
}

TEST(SaveChart, TextInANumberBoxBecomesZeroAndTheCheckGoesOn) {
    CalibrationForm form = LinearSample();
    form.boxes1.lonm = "abc";
    // 89 degrees and 59.99 minutes lie just under the limits and have to pass.
    form.boxes2.latd = "89";
    form.boxes2.latm = "59.99";
    chart::MarksResult result = chart::CheckSaveChart(form);
    ASSERT_TRUE(result.ok()) << result.message;
    // The check writes the replacement back into the form, so the caller's box shows the 0 that
    // was used; longitude 1 becomes 4 degrees and 0 minutes.
    EXPECT_EQ(form.boxes1.lonm, "0");
    EXPECT_FLOAT_EQ(result.record.RefLon, 4.0f);
}

TEST(SaveChart, APathWindows1252CannotHoldIsRefused) {
    CalibrationForm form = LinearSample();
    // The path is far below 81 characters, so only its characters can be the reason for refusing
    // it.
    form.picturePath = "/kaarten/東京.png";
    EXPECT_EQ(chart::CheckSaveChart(form).message,
              "The bitmap path holds characters that a chart file cannot store");
}

}  // namespace
