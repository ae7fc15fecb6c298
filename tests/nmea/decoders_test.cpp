/*
 * Runs the sentence decoders on literal NMEA sentences and compares the result, the counters and
 * what reached the shared targets: navigation state, settings, live labels and go-to data. A
 * sentence ends in one of three ways: Decoded stores its fields, Discarded changes only the
 * counters, and Ignored is not counted at all. Each test starts with a fresh fixture, but within a
 * test the sentences build on one another, since the last fix day, the previous GGA fix and the
 * go-to flag carry over. The last test puts the assembler in front, so that text arriving in
 * pieces takes the same path.
 */
#include "nmea/decoders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "decoder_fixture.h"

namespace {

using nmea::DecodeResult;

// Builds an RMC around four position texts and keeps the other fields fixed and acceptable, so the
// position alone decides between Decoded and Discarded. The ending *6A stays the same whatever the
// position is, so callers depend on the decoders not comparing it with the text.
std::string Rmc(const std::string& lat, const std::string& latH, const std::string& lon,
                const std::string& lonH) {
    return "$GPRMC,123519,A," + lat + "," + latH + "," + lon + "," + lonH +
           ",022.4,084.4,230394,003.1,W*6A";
}

TEST_F(DecoderTest, WorkedRmcExample) {
    EXPECT_EQ(Decode(kWorkedRmc), DecodeResult::Decoded);
    // Degrees are the digits before the two whole-minute digits: 4807.038 is 48 + 7.038 / 60 =
    // 48.1173. The next check is stricter and wants the nearest single, so arithmetic that loses
    // precision on the way fails there.
    EXPECT_NEAR(settings.CurLat, 48.1173, 1e-5);
    EXPECT_FLOAT_EQ(settings.CurLat, static_cast<float>(48 + 7.038 / 60));
    EXPECT_FLOAT_EQ(settings.CurLon, static_cast<float>(11 + 31.0 / 60));
    EXPECT_EQ(labels.speed, "22.4 Kts");
    EXPECT_EQ(labels.course, "84.4\u00B0 T");
    EXPECT_EQ(labels.tijd, "12:35:19");
    EXPECT_EQ(labels.datum, "23-03-94");
    // The label cuts the text rather than formatting the value, so leading zeros stay. Latitude
    // shows up to six characters of minutes (07.038) and longitude up to five (31.00).
    EXPECT_EQ(labels.latitude, "48\u00B007.038'N");
    EXPECT_EQ(labels.longitude, "011\u00B031.00'E");
    // West is stored as negative, for variation as for longitude, so 003.1,W becomes -3.1.
    EXPECT_FLOAT_EQ(state.GpsVariation, -3.1f);
    EXPECT_FLOAT_EQ(state.SpeedKnots, 22.4f);
    EXPECT_FLOAT_EQ(state.CourseTrue, 84.4f);
    // The state keeps the position text uncut with its hemisphere letter appended, unlike the
    // labels, which split off the degrees.
    EXPECT_EQ(state.LatText, "4807.038N");
    EXPECT_EQ(state.LonText, "01131.000E");
    EXPECT_EQ(state.FixTime, "12:35:19");
    EXPECT_EQ(state.FixDate, "23-03-94");
    EXPECT_EQ(counters.RMC.Received, 1);
    EXPECT_EQ(counters.RMC.Discarded, 0);
    EXPECT_EQ(context.PositionUpdates, 1u);
}

// A sentence needs exactly its type's number of commas: 11 for RMC and RMA, 8 for VTG, 14 for GGA
// and 13 for RMB. One too many is refused just as one too few, so the extra mode field at the end
// of the first RMC (12 commas) gets it discarded.
TEST_F(DecoderTest, CommaCountsAreCheckedPerType) {
    struct Case {
        const char* sentence;
        // A pointer to member names the counter that a row should move, so one loop can serve all
        // five types.
        nmea::SentenceCount nmea::SentenceCounters::*count;
        DecodeResult result;
    };
    const std::vector<Case> cases{
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A*06",
         &nmea::SentenceCounters::RMC, DecodeResult::Discarded},
        {"$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1*6A",
         &nmea::SentenceCounters::RMC, DecodeResult::Discarded},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K,A*23", &nmea::SentenceCounters::VTG,
         DecodeResult::Discarded},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K*4F", &nmea::SentenceCounters::VTG,
         DecodeResult::Decoded},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
         &nmea::SentenceCounters::GGA, DecodeResult::Decoded},
        {"$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,,*47",
         &nmea::SentenceCounters::GGA, DecodeResult::Discarded},
        {"$LCRMA,A,4807.038,N,01131.000,E,1.0,2.0,3.0,45.0,1.5,E*00", &nmea::SentenceCounters::RMA,
         DecodeResult::Decoded},
        {"$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20",
         &nmea::SentenceCounters::RMB, DecodeResult::Decoded},
        {"$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5*20",
         &nmea::SentenceCounters::RMB, DecodeResult::Discarded},
    };
    for (const auto& c : cases) {
        // Copied, not referenced: rows of the same type share a counter that keeps growing, so
        // only the difference over one sentence means anything.
        nmea::SentenceCount before = counters.*c.count;
        EXPECT_EQ(Decode(c.sentence), c.result) << c.sentence;
        // Received goes up for a discarded sentence too. Discarded is therefore a part of
        // Received, and the number decoded is the difference of the two.
        EXPECT_EQ((counters.*c.count).Received, before.Received + 1) << c.sentence;
        EXPECT_EQ((counters.*c.count).Discarded,
                  before.Discarded + (c.result == DecodeResult::Discarded ? 1 : 0))
            << c.sentence;
    }
}

TEST_F(DecoderTest, OtherTypesAreIgnoredAndNotCounted) {
    // The short entries end before a full type could be read, so the type must not be looked up
    // past the end of the text. In $PGRMB and $PGRMC the letters RMB and RMC stand just where a
    // talker sentence has its type, so the P has to rule them out. The RMC that begins with "!"
    // shows that the start character counts as well.
    for (const char* sentence :
         {"$GPGSV,1,1,00*79", "$", "$GPR", "$PGRME,15.0,M*1E", "$PGRMB,0.0,200,,,,K,,W,W*31",
          "$PGRMC,A,218.8,100,6378137.000,"
          "298.257223563,0.0,0.0,0.0,A,3,1,1,4,30*6C",
          "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*23",
          "!GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
          // Types whose letters share bits with RMC and GGA, each with their fields.
          "$GPWNC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
          "$GNGFA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
          "$GPRMX,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A"}) {
        EXPECT_EQ(Decode(sentence), DecodeResult::Ignored) << sentence;
    }
    // One sum is enough because the counters only grow from zero: a single sentence counted under
    // a wrong type would make it positive.
    EXPECT_EQ(counters.RMC.Received + counters.GGA.Received + counters.VTG.Received +
                  counters.RMB.Received + counters.RMA.Received,
              0);
    // A type without a decoder gives -1, a number of commas that no sentence can have.
    EXPECT_EQ(nmea::ExpectedCommas("RMC"), 11);
    EXPECT_EQ(nmea::ExpectedCommas("GSV"), -1);
}

TEST_F(DecoderTest, TalkerPlaysNoPart) {
    EXPECT_EQ(Decode("$IIVTG,084.4,T,,M,022.4,N,041.5,K*4F"), DecodeResult::Decoded);
    // Called directly, past the choice by type, and the count below still reaches 2. The decoder
    // itself therefore does the counting, and a caller must not count again.
    EXPECT_EQ(nmea::DecodeVtg(context, "$XXVTG,010.0,T,,M,001.0,N,1.9,K*00"),
              DecodeResult::Decoded);
    EXPECT_EQ(counters.VTG.Received, 2);
    EXPECT_EQ(labels.course, "10.0\u00B0 T");
}

// Two limits work together: minutes may reach 60 but not pass it, and the resulting value must
// stay below 90 for latitude but may equal 180 for longitude. So 4860.000 passes as 49 degrees,
// 8960.000 fails as 90, and 17960.000 passes as 180, while 18000.000 fails on its degrees.
TEST_F(DecoderTest, PositionRules) {
    struct Case {
        const char* lat;
        const char* latH;
        const char* lon;
        const char* lonH;
        bool accepted;
    };
    // Signs are refused in both parts because they could cancel out or slip under a limit:
    // "-107.038" would read as -1 degrees, and "48-7.038" as 48 degrees less 7 minutes. The row
    // "481.00e9" has 1.00e9 as its minutes, which a general number parser would take as a huge
    // value.
    const std::vector<Case> cases{
        {"6510.000", "N", "01000.000", "E", true},   // Norwegian waters
        {"9000.000", "N", "01000.000", "E", false},  // 90 degrees
        {"9100.000", "S", "01000.000", "E", false},
        {"4860.000", "N", "01000.000", "E", true},   // minutes exactly 60
        {"8960.000", "N", "01000.000", "E", false},  // the pole: a void fix's placeholder
        {"8960.000", "S", "01000.000", "E", false},
        {"4860.010", "N", "01000.000", "E", false},  // minutes 60.01
        {"4807.038", "S", "17960.000", "W", true},   // longitude minutes exactly 60
        {"4807.038", "N", "18000.000", "E", false},  // 180 degrees
        {"4807.038", "N", "17900.000", "E", true},
        {"4807.038", "N", "01060.010", "E", false},
        {"4807.038", "n", "01131.000", "E", false},  // hemisphere letters are upper case
        {"4807.038", "N", "01131.000", "", false},
        {"4807.038", "", "01131.000", "E", false},
        {"", "", "", "", false},                     // a void fix without position
        {"", "N", "", "E", true},                    // empty texts are 0
        {"-107.038", "N", "01131.000", "E", false},  // signed degrees
        {"48-7.038", "N", "01131.000", "E", false},  // signed minutes
        {"8960.009", "N", "01131.000", "E", false},  // beyond 90 degrees
        {"4807.038", "N", "17960.009", "E", false},  // beyond 180 degrees
        {"481.00e9", "N", "01131.000", "E", false},  // an exponent in the valued minutes
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Decode(Rmc(c.lat, c.latH, c.lon, c.lonH)),
                  c.accepted ? DecodeResult::Decoded : DecodeResult::Discarded)
            << c.lat << c.latH << " " << c.lon << c.lonH;
        // Checked after rejected rows as well. The settings then still hold the position of the
        // last accepted row, which has to lie within the same limits.
        EXPECT_LE(std::abs(settings.CurLat), 90.0f);
        EXPECT_LE(std::abs(settings.CurLon), 180.0f);
    }
}

TEST_F(DecoderTest, PositionValuesAndHemispheres) {
    // Both values sit at their edges. 17960.000 W becomes -(179 + 60 / 60) = -180, yet the label
    // goes on showing 179 degrees and 60.00 minutes, since it is cut from the text and carries
    // nothing over.
    ASSERT_EQ(Decode(Rmc("8959.990", "S", "17960.000", "W")), DecodeResult::Decoded);
    EXPECT_FLOAT_EQ(settings.CurLat, static_cast<float>(-(89 + 59.99 / 60)));
    EXPECT_FLOAT_EQ(settings.CurLon, -180.0f);
    EXPECT_EQ(labels.latitude, "89\u00B059.990'S");
    EXPECT_EQ(labels.longitude, "179\u00B060.00'W");
    // The value takes a sixth minutes character that the label leaves out.
    ASSERT_EQ(Decode(Rmc("5130.5", "N", "00005.1234", "W")), DecodeResult::Decoded);
    // Minutes shorter than the usual width are taken as they are: "30.5" gives 30.5 / 60 of a
    // degree, and the label isn't padded.
    EXPECT_FLOAT_EQ(settings.CurLat, static_cast<float>(51 + 30.5 / 60));
    // Of the minutes "05.1234" the value uses "05.123", the label "05.12" and the state text all
    // of it, so the three differ in precision on purpose.
    EXPECT_FLOAT_EQ(settings.CurLon, static_cast<float>(-(0 + 5.123 / 60)));
    EXPECT_EQ(labels.latitude, "51\u00B030.5'N");
    EXPECT_EQ(labels.longitude, "000\u00B005.12'W");
    EXPECT_EQ(state.LonText, "00005.1234W");
}

// Everything a decoder may write but the counters.
struct Written {
    // Compared as a whole, so a field added to the navigation state and to its equality is covered
    // here without a change to this struct.
    nmea::NavState state;
    float curLat, curLon;
    std::vector<std::string> labels;
    float gotoLat, gotoLon;
    bool rmbGotoTaken;
    std::uint64_t positionUpdates;
    // Kept apart from the numbers below, because a missing day is filled in with a default FixDay
    // and would otherwise look the same as a stored day with those values.
    bool dayKnown;
    int day, month, year, seconds;

    // Compares member by member and exactly, floats included. That suits a check that nothing was
    // written, where a tolerance would hide a small change. A target that isn't a member here is
    // not watched.
    bool operator==(const Written&) const = default;
};

// Takes a copy of the targets, texts included, so that later decoding cannot alter the snapshot.
// The values are matched to the members of Written by position, so a new member needs its value at
// the same place in this list.
Written WrittenBy(const DecoderTargets& t) {
    const nmea::LiveLabels& l = t.labels;
    const nmea::FixDay day = t.context.LastFixDay.value_or(nmea::FixDay{});
    return {t.state,
            t.settings.CurLat,
            t.settings.CurLon,
            {std::string(l.latitude.Text()), std::string(l.longitude.Text()),
             std::string(l.tijd.Text()), std::string(l.datum.Text()), std::string(l.course.Text()),
             std::string(l.speed.Text())},
            t.go.GotoLat,
            t.go.GotoLon,
            t.go.RmbGotoTaken,
            t.context.PositionUpdates,
            t.context.LastFixDay.has_value(),
            day.Day,
            day.Month,
            day.Year,
            day.Seconds};
}

// A sentence is checked whole before anything of it is stored: a rejected one changes nothing
// but its counters, whichever of its checks fails and however far into it that check comes.
TEST_F(DecoderTest, ARejectedSentenceChangesNothingButItsCounters) {
    // The rows put the fault at different depths, so that a decoder storing fields while it reads
    // them would be caught. Among the times, 240000 has hour 24, 126000 minute 60 and 123561
    // second 61. Among the dates, 000394 has day 0, 321294 day 32, 230094 month 0 and 231394 month
    // 13.
    const std::vector<std::string> rejected{
        // A good latitude, then a bad longitude.
        Rmc("5200.000", "N", "18100.000", "E"),
        // Speed -5 and variation 0 come before the bad latitude.
        "$GPRMC,010203,A,9100.000,N,00100.000,E,-5.0,180.0,010199,0.0,E*00",
        // Speed, course and variation, then no "*" to end the last field.
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
        // Variation 999.9 before a bad latitude.
        "$GPRMA,A,9107.038,N,01131.000,E,,,5.0,90.0,999.9,E*00",
        "$GPVTG,084.4,T,,M,022.4,N,041.5,K",
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,",
        "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,,001.3,052.5,000.5,V*20",
        // Times and dates that cannot be.
        "$GPRMC,256199,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
        "$GPRMC,240000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
        "$GPRMC,126000,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
        "$GPRMC,123561,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
        "$GPRMC,-12351,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A",
        "$GPGGA,250000,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,999999,003.1,W*6A",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,000394,003.1,W*6A",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,321294,003.1,W*6A",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230094,003.1,W*6A",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,231394,003.1,W*6A",
        // Speed or course beyond what a single holds, or written as infinite.
        "$GPRMC,123519,A,4807.038,N,01131.000,E,1e999,084.4,230394,003.1,W*6A",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,1e39,230394,003.1,W*6A",
        "$GPRMA,A,4807.038,N,01131.000,E,,,1e400,90.0,3.1,E*00",
        "$GPVTG,1e999,T,,M,022.4,N,041.5,K*00",
        "$GPVTG,084.4,T,,M,9e300,N,041.5,K*00",
    };
    // Three accepted sentences first give the position, day, go-to and label targets real values.
    // On a fresh fixture, a rejected sentence that reset something to its default would go
    // unnoticed.
    ASSERT_EQ(Decode(kWorkedRmc), DecodeResult::Decoded);
    ASSERT_EQ(Decode("$GPRMB,A,0.66,L,003,005,5000.00,N,00100.00,E,001.3,052.5,000.5,V*20"),
              DecodeResult::Decoded);
    ASSERT_EQ(Decode("$GPGGA,123520,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"),
              DecodeResult::Decoded);
    // Taken once, before the loop: the state must still equal it after the last row, so small
    // changes cannot add up from row to row.
    const Written before = WrittenBy(*this);
    for (const std::string& sentence : rejected) {
        const nmea::SentenceCounters counted = counters;
        EXPECT_EQ(Decode(sentence), DecodeResult::Discarded) << sentence;
        EXPECT_TRUE(WrittenBy(*this) == before) << sentence;
        // Summed over the five types, so the rows need not name theirs. Together the two sums
        // demand exactly one more received and one more discarded per sentence.
        const int received = counters.RMC.Received + counters.RMA.Received + counters.VTG.Received +
                             counters.GGA.Received + counters.RMB.Received;
        const int discarded = counters.RMC.Discarded + counters.RMA.Discarded +
                              counters.VTG.Discarded + counters.GGA.Discarded +
                              counters.RMB.Discarded;
        EXPECT_EQ(received, counted.RMC.Received + counted.RMA.Received + counted.VTG.Received +
                                counted.GGA.Received + counted.RMB.Received + 1)
            << sentence;
        EXPECT_EQ(discarded, counted.RMC.Discarded + counted.RMA.Discarded + counted.VTG.Discarded +
                                 counted.GGA.Discarded + counted.RMB.Discarded + 1)
            << sentence;
    }
}

// The edges of the new checks still decode: the last second of a day, a leap second, the last
// day of a month, and empty time and date fields, which give none.
TEST_F(DecoderTest, TimesAndDatesAtTheirEdgesDecode) {
    struct Case {
        const char* time;
        const char* date;
        const char* tijd;
        const char* datum;
    };
    // Second 60 is allowed but 61 is not, and a fraction such as .00 is left out of the label.
    // Empty fields are accepted and leave just the separators, "::" and "--".
    const std::vector<Case> cases{
        {"235959", "311299", "23:59:59", "31-12-99"},
        {"235960", "010100", "23:59:60", "01-01-00"},
        {"000000.00", "290224", "00:00:00", "29-02-24"},
        {"", "", "::", "--"},
    };
    for (const Case& c : cases) {
        const std::string sentence = std::string("$GPRMC,") + c.time +
                                     ",A,4807.038,N,01131.000,E,022.4,084.4," + c.date +
                                     ",003.1,W*6A";
        EXPECT_EQ(Decode(sentence), DecodeResult::Decoded) << sentence;
        EXPECT_EQ(labels.tijd, c.tijd) << sentence;
        EXPECT_EQ(labels.datum, c.datum) << sentence;
    }
}

TEST_F(DecoderTest, SpeedLabelFollowsTheDistanceUnit) {
    struct Case {
        const char* unit;
        float factor;
        const char* label;
    };
    // The label is the speed in knots times the factor, with one decimal: 10.0 * 1.852 = 18.52
    // gives 18.5, and 10.0 * 1.15078 = 11.5078 gives 11.5. The unit must match exactly; with "km"
    // or an empty unit the label is not written at all.
    const std::vector<Case> cases{
        {"Nm", 1.0f, "10.0 Kts"},    {"Km", 1.852f, "18.5 Km/h"}, {"M", 1.15078f, "11.5 M/h"},
        {"km", 1.852f, "unchanged"}, {"", 1.0f, "unchanged"},
    };
    for (const auto& c : cases) {
        settings.DistanceUnit = c.unit;
        settings.DistanceFactor = c.factor;
        // A marker that no decoder writes, which tells a label left alone apart from one rewritten
        // with the same text.
        labels.speed = "unchanged";
        ASSERT_EQ(Decode("$GPVTG,5.0,T,,M,10.0,N,18.5,K*00"), DecodeResult::Decoded);
        EXPECT_EQ(labels.speed, c.label) << c.unit;
    }
    // The loop ends on the empty unit, which would keep the speed label from being written below.
    settings.DistanceUnit = "Nm";
    settings.DistanceFactor = 1.0f;
    // Rounding comes last and is not wrapped: 359.96 shows as 360.0, not 0.0.
    ASSERT_EQ(Decode("$GPVTG,359.96,T,,M,0.04,N,0.0,K*00"), DecodeResult::Decoded);
    EXPECT_EQ(labels.speed, "0.0 Kts");
    EXPECT_EQ(labels.course, "360.0\u00B0 T");
}

TEST_F(DecoderTest, VtgStoresItsFields) {
    ASSERT_EQ(Decode("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"), DecodeResult::Decoded);
    EXPECT_FLOAT_EQ(state.CourseTrue, 54.7f);
    EXPECT_FLOAT_EQ(state.SpeedKnots, 5.5f);
    EXPECT_EQ(state.VtgTrueRef, "T");
    EXPECT_EQ(state.VtgKnotsRef, "N");
    // The km/h field stays text, leading zero included, while course and knots are stored as
    // numbers.
    EXPECT_EQ(state.VtgKmh, "010.2");
    EXPECT_EQ(state.VtgKmhRef, "K");
    EXPECT_EQ(labels.course, "54.7\u00B0 T");
    EXPECT_EQ(labels.speed, "5.5 Kts");
    // A VTG has no position, so it must neither touch the position labels nor report a position
    // update.
    EXPECT_EQ(labels.latitude, "");
    EXPECT_EQ(context.PositionUpdates, 0u);
}

TEST_F(DecoderTest, GgaStoresItsFieldsAndTakesTheUtcDateWithoutAnRmc) {
    ASSERT_EQ(Decode("$GPGGA,123519.50,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,2.0,0120*47"),
              DecodeResult::Decoded);
    EXPECT_EQ(state.GgaQuality, "1");
    EXPECT_EQ(state.GgaSatellites, "08");
    EXPECT_EQ(state.GgaHdop, "0.9");
    EXPECT_EQ(state.GgaAltitude, "545.4");
    EXPECT_EQ(state.GgaAltitudeUnit, "M");
    EXPECT_EQ(state.GgaSeparation, "46.9");
    EXPECT_EQ(state.GgaSeparationUnit, "M");
    EXPECT_EQ(state.GgaAge, "2.0");
    EXPECT_EQ(state.GgaStation, "0120");
    EXPECT_EQ(state.FixTime, "12:35:19");
    EXPECT_EQ(labels.tijd, "12:35:19");
    // A GGA carries a time but no date. With no RMC decoded before it, the date comes from the
    // computer's UTC clock.
    EXPECT_EQ(state.FixDate, "19-12-26");
    EXPECT_EQ(labels.datum, "19-12-26");
    EXPECT_EQ(labels.latitude, "48\u00B007.038'N");
    EXPECT_FLOAT_EQ(settings.CurLon, static_cast<float>(11 + 31.0 / 60));
}

// A GGA's date: the last RMC's since the input started, moved on across midnight, and the
// computer's UTC date (19-12-26 here; its local date is 20-12-26) only without one.
TEST_F(DecoderTest, GgaTakesTheDateOfTheLastRmc) {
    // The latitude is a parameter so that a row can include an RMC with a good date that is
    // rejected for its position (9100.000).
    auto rmc = [](const std::string& time, const std::string& date, const std::string& lat) {
        return "$GPRMC," + time + ",A," + lat + ",N,00433.000,E,5.0,10.0," + date + ",1.0,W*00";
    };
    auto gga = [](const std::string& time) {
        return "$GPGGA," + time + ",5227.000,N,00433.000,E,1,08,0.9,1.0,M,46.9,M,,*00";
    };
    const std::string kRestart = "restart";
    struct Case {
        std::vector<std::string> sentences;  // kRestart: the input starts again
        const char* datum;                   // after the last sentence, a GGA
    };
    // The day follows from the jump in time since the last fix: 235959 to 000000 falls by almost a
    // day and moves the date on, while 000000 to 235959 rises by almost a day and moves it back.
    // In the long run midnight shows only between 235959 and 000001, so each GGA has to update the
    // remembered time; the RMC's 060000 alone would not reveal it.
    const std::vector<Case> cases{
        {{gga("120000")}, "19-12-26"},
        {{rmc("120000", "130626", "5227.000"), gga("120001")}, "13-06-26"},
        {{rmc("120000", "130626", "5227.000"), gga("120001"), gga("120002")}, "13-06-26"},
        {{rmc("120000", "130626", "5227.000"), rmc("120001", "140626", "5227.000"), gga("120001")},
         "14-06-26"},
        // Across midnight: the GGA of the next second, and one of the second before.
        {{rmc("235959.50", "130626", "5227.000"), gga("000000.00")}, "14-06-26"},
        {{rmc("000000", "140626", "5227.000"), gga("235959")}, "13-06-26"},
        {{rmc("235959", "311226", "5227.000"), gga("000000")}, "01-01-27"},
        {{rmc("000000", "010127", "5227.000"), gga("235959")}, "31-12-26"},
        {{rmc("235959", "280228", "5227.000"), gga("000000")}, "29-02-28"},
        {{rmc("235959", "280227", "5227.000"), gga("000000")}, "01-03-27"},
        {{rmc("000000", "010328", "5227.000"), gga("235959")}, "29-02-28"},
        // A long run of GGA alone counts its midnights.
        {{rmc("060000", "130626", "5227.000"), gga("120000"), gga("180000"), gga("235959"),
          gga("000001"), gga("060000"), gga("120000")},
         "14-06-26"},
        // A rejected RMC, or one without a date, gives no day; a GGA without a time keeps it.
        {{rmc("120000", "130626", "5227.000"), rmc("120001", "200626", "9100.000"), gga("120001")},
         "13-06-26"},
        {{rmc("120000", "130626", "5227.000"), rmc("120001", "", "5227.000"), gga("120001")},
         "13-06-26"},
        {{rmc("120000", "320626", "5227.000"), gga("120001")}, "19-12-26"},
        {{rmc("120000", "130626", "5227.000"), gga("")}, "13-06-26"},
        // A new start forgets the day of the earlier input.
        {{rmc("120000", "130626", "5227.000"), kRestart, gga("120001")}, "19-12-26"},
    };
    for (const Case& c : cases) {
        // The rows share one fixture, so without this a row that starts with a GGA would inherit
        // the day of the row before.
        context.LastFixDay.reset();
        std::string trail;
        for (const std::string& sentence : c.sentences) {
            trail += sentence + " ";
            if (sentence == kRestart) {
                context.InputStarted();
            } else {
                // The result is not checked because some rows contain an RMC that is meant to be
                // discarded; the date after the last GGA is what counts.
                Decode(sentence);
            }
        }
        EXPECT_EQ(labels.datum, c.datum) << trail;
        EXPECT_EQ(state.FixDate, c.datum) << trail;
    }
}

TEST_F(DecoderTest, GgaOnlyStreamDerivesCourseAndSpeed) {
    // The first fix has nothing to be compared with, so course and speed are 0. It only lays down
    // the reference, its time kept as seconds of the day: 12 * 3600 = 43200.
    ASSERT_EQ(Decode("$GPGGA,120000,5200.000,N,00400.000,E,1,08,0.9,1.0,M,46.9,M,,*00"),
              DecodeResult::Decoded);
    EXPECT_EQ(state.CourseTrue, 0.0f);
    EXPECT_EQ(state.SpeedKnots, 0.0f);
    EXPECT_EQ(labels.course, "0.0\u00B0 T");
    EXPECT_EQ(labels.speed, "0.0 Kts");
    EXPECT_FLOAT_EQ(state.GgaPrevSeconds, 43200.0f);
    // One mile north in a minute: course 0, 60 knots.
    ASSERT_EQ(Decode("$GPGGA,120100,5201.000,N,00400.000,E,1,08,0.9,1.0,M,46.9,M,,*00"),
              DecodeResult::Decoded);
    EXPECT_NEAR(state.CourseTrue, 0.0f, 1e-3);
    EXPECT_NEAR(state.SpeedKnots, 60.0f, 1e-2);
    EXPECT_EQ(labels.speed, "60.0 Kts");
    // South-west, as the course calculation gives it; the same second keeps the speed.
    ASSERT_EQ(Decode("$GPGGA,120100,5101.000,N,00300.000,E,1,08,0.9,1.0,M,46.9,M,,*00"),
              DecodeResult::Decoded);
    // Mercator sailing: 60 minutes of longitude west over 96.42 meridional parts south.
    EXPECT_NEAR(state.CourseTrue, 211.892f, 1e-3);
    EXPECT_EQ(labels.course, "211.9° T");
    EXPECT_NEAR(state.SpeedKnots, 60.0f, 1e-2);
    // The reference moves on to the newest fix even when the speed was kept, so the next leg
    // starts from there.
    EXPECT_FLOAT_EQ(state.GgaPrevLat, settings.CurLat);
    EXPECT_FLOAT_EQ(calc.Course, state.CourseTrue);  // through the shared record
}

TEST_F(DecoderTest, GgaLeavesCourseAndSpeedAloneOnceOtherSentencesArrive) {
    ASSERT_EQ(Decode("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48"), DecodeResult::Decoded);
    // This pair is the one that gave course 0 and 60 knots in the test above. Here the VTG's
    // values must survive, and the previous fix isn't stored either.
    ASSERT_EQ(Decode("$GPGGA,120000,5200.000,N,00400.000,E,1,08,0.9,1.0,M,46.9,M,,*00"),
              DecodeResult::Decoded);
    ASSERT_EQ(Decode("$GPGGA,120100,5201.000,N,00400.000,E,1,08,0.9,1.0,M,46.9,M,,*00"),
              DecodeResult::Decoded);
    EXPECT_FLOAT_EQ(state.CourseTrue, 54.7f);
    EXPECT_FLOAT_EQ(state.SpeedKnots, 5.5f);
    EXPECT_EQ(state.GgaPrevLat, 0.0f);
    EXPECT_EQ(labels.speed, "5.5 Kts");
}

TEST_F(DecoderTest, APolePlaceholderLeavesThePositionAlone) {
    ASSERT_EQ(Decode(Rmc("5200.000", "N", "00400.000", "E")), DecodeResult::Decoded);
    // 8960.000 is 89 + 60 / 60 = 90 degrees, which the latitude limit refuses. The good position
    // from the RMC therefore stays in place instead of jumping to the pole.
    EXPECT_EQ(Decode("$GPGGA,120000,8960.000,N,00400.000,E,0,00,,,M,,M,,*00"),
              DecodeResult::Discarded);
    EXPECT_EQ(Decode("$GPRMC,120001,V,8960.000000,N,00000.000000,E,,,010199,,*00"),
              DecodeResult::Discarded);
    EXPECT_FLOAT_EQ(settings.CurLat, 52.0f);
    EXPECT_EQ(labels.latitude, "52\u00B000.000'N");
}

TEST_F(DecoderTest, RmaTakesTimeAndDateFromTheComputer) {
    ASSERT_EQ(Decode("$LCRMA,A,4807.038,N,01131.000,W,12345.6,23456.7,6.5,271.5,2.5,W*00"),
              DecodeResult::Decoded);
    EXPECT_EQ(state.RmaTimeDiffA, "12345.6");
    EXPECT_EQ(state.RmaTimeDiffB, "23456.7");
    EXPECT_FLOAT_EQ(state.SpeedKnots, 6.5f);
    EXPECT_FLOAT_EQ(state.CourseTrue, 271.5f);
    EXPECT_FLOAT_EQ(state.GpsVariation, -2.5f);
    EXPECT_FLOAT_EQ(settings.CurLon, static_cast<float>(-(11 + 31.0 / 60)));
    // An RMA has neither time nor date fields, so both come from the computer. The date is the
    // local one, 20-12-26, whereas a GGA without an RMC takes the UTC date, a day earlier here.
    EXPECT_EQ(state.FixTime, "09:05:07");
    EXPECT_EQ(labels.tijd, "09:05:07");
    EXPECT_EQ(state.FixDate, "20-12-26");
    EXPECT_EQ(labels.datum, "20-12-26");
    EXPECT_EQ(labels.course, "271.5\u00B0 T");
    EXPECT_EQ(labels.speed, "6.5 Kts");
}

TEST_F(DecoderTest, RmbHandsItsFirstDestinationToGoTo) {
    ASSERT_EQ(Decode("$GPRMB,A,0.66, L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20"),
              DecodeResult::Decoded);
    // Steering left makes the cross-track error negative. The direction is recognised in " L"
    // despite the space in front.
    EXPECT_FLOAT_EQ(state.RmbXte, -0.66f);
    EXPECT_EQ(state.RmbDestId, "004");
    EXPECT_EQ(state.RmbDestLatText, "4917.24");
    EXPECT_EQ(state.RmbDestLonText, "12309.57");
    EXPECT_FLOAT_EQ(state.RmbDestLat, static_cast<float>(49 + 17.24 / 60));
    EXPECT_FLOAT_EQ(state.RmbDestLon, static_cast<float>(-(123 + 9.57 / 60)));
    EXPECT_FLOAT_EQ(state.RmbRange, 1.3f);
    EXPECT_FLOAT_EQ(state.RmbBearing, 5.25f);
    EXPECT_FLOAT_EQ(state.RmbClosing, 0.5f);
    EXPECT_EQ(state.RmbArrival, "V");
    // The flag is set along with the copied destination and then blocks further copies, so a
    // stream repeating its RMB cannot overwrite the go-to position.
    EXPECT_TRUE(go.RmbGotoTaken);
    EXPECT_FLOAT_EQ(go.GotoLat, state.RmbDestLat);
    EXPECT_FLOAT_EQ(go.GotoLon, state.RmbDestLon);
    EXPECT_EQ(labels.latitude, "");  // no live label changes
    EXPECT_EQ(context.PositionUpdates, 0u);

    // Later destinations wait until the go-to window clears the flag.
    ASSERT_EQ(Decode("$GPRMB,A,0.66,L,003,005,5000.00,N,00100.00,E,001.3,052.5,000.5,V*20"),
              DecodeResult::Decoded);
    EXPECT_FLOAT_EQ(state.RmbXte, -0.66f);  // "L" steers left as " L" does
    // The navigation state follows each accepted RMB; only the go-to copy is held back by the
    // flag.
    EXPECT_FLOAT_EQ(state.RmbDestLat, 50.0f);
    EXPECT_FLOAT_EQ(go.GotoLat, static_cast<float>(49 + 17.24 / 60));
    go.RmbGotoTaken = false;
    ASSERT_EQ(Decode("$GPRMB,A,0.66,R,003,005,5000.00,N,00100.00,E,001.3,052.5,000.5,V*20"),
              DecodeResult::Decoded);
    EXPECT_FLOAT_EQ(state.RmbXte, 0.66f);
    EXPECT_FLOAT_EQ(go.GotoLat, 50.0f);
    EXPECT_FLOAT_EQ(go.GotoLon, 1.0f);
}

TEST_F(DecoderTest, RmbWithoutDestinationHemisphereLeavesGoToUnchanged) {
    EXPECT_EQ(Decode("$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,,001.3,052.5,000.5,V*20"),
              DecodeResult::Discarded);
    EXPECT_EQ(counters.RMB.Discarded, 1);
    // The flag must stay clear, or the next complete RMB would be kept from handing over its
    // destination.
    EXPECT_FALSE(go.RmbGotoTaken);
    EXPECT_FALSE(go.IsSet());
    EXPECT_EQ(state.RmbDestLat, 0.0f);  // the good latitude is not stored either
    EXPECT_EQ(state.RmbDestId, "");
    EXPECT_EQ(Decode("$GPRMB,V,,,,,,,,,,,,V*4F"), DecodeResult::Discarded);  // no waypoint
    EXPECT_FALSE(go.IsSet());
}

}  // namespace

namespace {

TEST_F(DecoderTest, AssemblerFeedsTheDecoders) {
    // The handler works on the fixture's own context, so the counters and labels checked below are
    // the ones it writes.
    nmea::SentenceAssembler assembler(nmea::DecoderHandler(context));
    // The broken-off "$GPR" runs straight into the start of the next sentence. That stub must not
    // swallow the good RMC or count as a discarded one.
    assembler.Append("$GPGSV,1,1,00*79\r\n$GPR");
    assembler.Append(std::string(kWorkedRmc).substr(0, 30));
    assembler.AssembleSentences();
    // The first 30 characters have no line end yet, so they have to be held back for the next
    // piece rather than decoded as a short sentence.
    EXPECT_EQ(counters.RMC.Received, 0);
    assembler.Append(std::string(kWorkedRmc).substr(30) + "\r\n$PGRMB,0.0,200,,,,K,,W,W*31\r\n");
    assembler.AssembleSentences();
    EXPECT_EQ(counters.RMC.Received, 1);
    EXPECT_EQ(counters.RMC.Discarded, 0);
    EXPECT_EQ(counters.RMB.Received, 0);
    EXPECT_EQ(labels.tijd, "12:35:19");
}

}  // namespace
