/*
 * Checks the three sentences sent to an autopilot, RMB, APB and XTE in that order, which
 * AutopilotSentences builds from a go-to figure set and the state of the fix. SteeringFixOf
 * derives that state from the label, the FixWatch and the position. AutopilotFeed remembers the
 * last figures steered by, so that ending the steering can send them once more marked as not
 * valid. Most cases start from the Egmond figures and change only the values they are about.
 */
#include "nmea/autopilot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nmea/checksum.h"

namespace {

using nmea::SteeringFix;

// A go-to figure set as the window would have it: 0.37 nm right of a northbound leg, 4.0 nm to
// go, on the Dutch coast with 2.3 degrees of westerly variation.
nav::GotoSteering Egmond() {
    // The figures have more decimals than the sentences carry, so rounding shows: 354.84 becomes
    // 354.8 and 0.3651 becomes 0.37. A positive xte lies right of the leg and gives "L", steer
    // left. Latitude 52.6166667 is 52 degrees and 37.000 minutes, written 5237.000.
    nav::GotoSteering s;
    s.readout.course = 354.84f;
    s.readout.distance = 4.02f;
    s.readout.vmg = 5.83f;
    s.readout.xte = 0.3651f;
    s.readout.legCourse = 0.0f;
    s.readout.variation = -2.3f;
    s.destination = {52.6166667f, 4.55f};
    s.destinationName = "EGMOND                   ";  // a record's padded name
    s.originName = "IJMDN";
    return s;
}

// Magnetic is true minus the variation, west being negative: 0 + 2.3 gives 002.3 for the leg, and
// 354.84 + 2.3 gives 357.1 for the bearing to the destination. RMB keeps the true bearing, 354.8.
// The expected texts include the line end, which the checksum does not cover.
TEST(AutopilotSentences, RmbApbAndXteOfTheGotoFigures) {
    const auto sentences = nmea::AutopilotSentences(Egmond(), SteeringFix::Live);
    EXPECT_EQ(
        sentences[0],
        nmea::WithChecksum("ECRMB,A,0.37,L,IJMDN,EGMOND,5237.000,N,00433.000,E,4.0,354.8,5.8,V,A") +
            "\r\n");
    // Bearings magnetic: 0 true is 2.3 magnetic with westerly variation.
    EXPECT_EQ(
        sentences[1],
        nmea::WithChecksum("ECAPB,A,A,0.37,L,N,V,V,002.3,M,EGMOND,357.1,M,357.1,M,A") + "\r\n");
    EXPECT_EQ(sentences[2], nmea::WithChecksum("ECXTE,A,A,0.37,L,N,A") + "\r\n");
}

// A simulated fix keeps the status "A" and differs from a live one only in the mode letter "S"; a
// fix that is not valid changes both, to "V" and "N".
TEST(AutopilotSentences, StatusAndModeFollowTheFix) {
    struct Case {
        SteeringFix fix;
        const char* rmbStart;
        const char* apbStart;
        const char* xte;
    };
    const std::vector<Case> cases{
        {SteeringFix::Live, "$ECRMB,A,", "$ECAPB,A,A,", "$ECXTE,A,A,0.37,L,N,A*"},
        {SteeringFix::Simulated, "$ECRMB,A,", "$ECAPB,A,A,", "$ECXTE,A,A,0.37,L,N,S*"},
        {SteeringFix::NotValid, "$ECRMB,V,", "$ECAPB,V,V,", "$ECXTE,V,V,0.37,L,N,N*"},
    };
    for (const Case& c : cases) {
        const auto sentences = nmea::AutopilotSentences(Egmond(), c.fix);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(sentences[0].rfind(c.rmbStart, 0), 0u) << sentences[0];
        EXPECT_EQ(sentences[1].rfind(c.apbStart, 0), 0u) << sentences[1];
        EXPECT_EQ(sentences[2].rfind(c.xte, 0), 0u) << sentences[2];
        // The mode is the last field, so its letter stands just before the "*" in all three
        // sentences.
        const char mode = sentences[2][sentences[2].find('*') - 1];
        EXPECT_EQ(sentences[0][sentences[0].find('*') - 1], mode);
        EXPECT_EQ(sentences[1][sentences[1].find('*') - 1], mode);
    }
}

// The side is a letter and the figure has no sign, so -0.5 becomes "0.50,R". An offset that rounds
// to 0.00 gives "R" even when it is slightly positive, and a bearing that rounds up to 360.0 is
// written 000.0. An apbPart of "," matches any APB and marks a case that concerns RMB alone.
TEST(AutopilotSentences, FiguresAtTheirEdges) {
    struct Case {
        const char* what;
        float xte;
        float course;
        nav::Position destination;
        bool arrived;
        bool passed;
        const char* rmbPart;  // a run of the RMB sentence
        const char* apbPart;
    };
    const std::vector<Case> cases{
        {"left of the leg: steer right",
         -0.5f,
         10,
         {52.5f, 4.5f},
         false,
         false,
         ",0.50,R,",
         ",0.50,R,N,V,V,"},
        {"on the leg within rounding",
         0.004f,
         10,
         {52.5f, 4.5f},
         false,
         false,
         ",0.00,R,",
         ",0.00,R,"},
        {"bearing 359.96 is 000.0", 0, 359.96f, {52.5f, 4.5f}, false, false, ",000.0,", ","},
        {"minutes that round to 60",
         0,
         10,
         {52.9999999f, -4.9999999f},
         false,
         false,
         ",5300.000,N,00500.000,W,",
         ","},
        {"south and west", 0, 10, {-33.5f, -70.25f}, false, false, ",3330.000,S,07015.000,W,", ","},
        {"arrived", 0, 10, {52.5f, 4.5f}, true, false, ",A,A*", ",N,A,V,"},
        {"passed", 0, 10, {52.5f, 4.5f}, false, true, ",A,A*", ",N,V,A,"},
    };
    for (const Case& c : cases) {
        nav::GotoSteering s = Egmond();
        s.readout.xte = c.xte;
        s.readout.course = c.course;
        s.readout.arrived = c.arrived;
        s.readout.passed = c.passed;
        s.destination = c.destination;
        const auto sentences = nmea::AutopilotSentences(s, SteeringFix::Live);
        // RMB has one arrival field, set by arrived or passed alike, while APB has a field for
        // each: "A,V" for arrived and "V,A" for passed.
        EXPECT_NE(sentences[0].find(c.rmbPart), std::string::npos) << c.what << sentences[0];
        EXPECT_NE(sentences[1].find(c.apbPart), std::string::npos) << c.what << sentences[1];
    }
}

// Long names and figures no voyage gives still make sentences within the limit, the
// destination's name kept first and the same in RMB and APB.
TEST(AutopilotSentences, StayWithinEightyTwoCharacters) {
    nav::GotoSteering s = Egmond();
    s.destinationName = "NOORDWIJK AAN ZEE HARBOUR";
    s.originName = "SCHEVENINGEN OUTER BUOY 2";
    const auto long_ = nmea::AutopilotSentences(s, SteeringFix::Live);
    // Without names this RMB takes 63 characters, line end included, which leaves 19 for the
    // destination: "NOORDWIJK AAN ZEE H".
    EXPECT_EQ(long_[0].size(), nmea::kMaxSentenceChars) << long_[0];
    // The destination takes the room there is; the origin gets what is left, none here.
    EXPECT_NE(long_[0].find(",L,,NOORDWIJK AAN ZEE H,5237.000,"), std::string::npos) << long_[0];
    EXPECT_NE(long_[1].find(",M,NOORDWIJK AAN ZEE H,"), std::string::npos) << long_[1];
    s.destinationName = "EGMOND";
    const auto shortName = nmea::AutopilotSentences(s, SteeringFix::Live);
    // "EGMOND" takes 6 of the 19 places and leaves 13 for the origin. The thirteenth character
    // would be the space after "SCHEVENINGEN", which does not appear in the field.
    EXPECT_NE(shortName[0].find(",L,SCHEVENINGEN,EGMOND,"), std::string::npos) << shortName[0];

    // Written out in full these figures would have 30 digits or more. They are held to 99999 with
    // their sign, so the sentence stays within the limit.
    s.readout.xte = 1e30f;
    s.readout.distance = 3e38f;
    s.readout.vmg = -1e30f;
    const auto huge = nmea::AutopilotSentences(s, SteeringFix::Live);
    for (const std::string& sentence : huge) {
        EXPECT_LE(sentence.size(), nmea::kMaxSentenceChars) << sentence;
        // The last two characters are the line end, which ChecksumMatches must not be given.
        EXPECT_TRUE(nmea::ChecksumMatches(sentence.substr(0, sentence.size() - 2))) << sentence;
    }
    EXPECT_NE(huge[0].find(",99999.00,L,"), std::string::npos) << huge[0];
    EXPECT_NE(huge[0].find(",99999.0,354.8,-99999.0,"), std::string::npos) << huge[0];
}

// Characters with a meaning in a sentence, control characters and those outside ASCII are left out
// rather than replaced, so the text closes up. Spaces are cut at the end only; leading ones stay.
TEST(NmeaFieldText, KeepsWhatAFieldMayCarry) {
    struct Case {
        std::string name;
        std::string field;
    };
    const std::vector<Case> cases{
        {"EGMOND                   ", "EGMOND"},
        {"  BUOY 3", "  BUOY 3"},
        {"A,B*C$D!E\\F^G~H", "ABCDEFGH"},
        {"Caf\xE9 Noir", "Caf Noir"},  // Windows-1252 e acute
        {"TAB\tCR\rLF\n", "TABCRLF"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nmea::NmeaFieldText(c.name), c.field) << c.name;
    }
}

TEST(SteeringFixOf, StaleMissingAndSimulatedFixes) {
    const auto now = nmea::WallClock::now();
    nmea::SentenceCounters decoded;
    decoded.RMC.Received = 3;
    nmea::FixWatch fresh;
    fresh.Started(now);
    fresh.Observe(decoded, now);
    nmea::FixWatch stale = fresh;
    // The same counters six seconds later: nothing new was decoded in between, and that makes the
    // fix stale. SteeringFixOf takes no time, so its answer depends on the last Observe.
    stale.Observe(decoded, now + std::chrono::seconds(6));
    nmea::FixWatch waiting;  // started, nothing decoded yet
    waiting.Started(now);
    const nmea::FixWatch stopped;
    const nav::Position here{52.5f, 4.5f};

    struct Case {
        const char* label;
        const nmea::FixWatch* watch;
        nav::Position position;
        SteeringFix fix;
    };
    // "Test" and "Simul" give Simulated even with a stopped watch. "GPS" needs a fresh watch and a
    // position other than 0, 0. An empty label is not valid, however fresh the watch.
    const std::vector<Case> cases{
        {"GPS", &fresh, here, SteeringFix::Live},
        {"GPS", &stale, here, SteeringFix::NotValid},
        {"GPS", &waiting, here, SteeringFix::NotValid},
        {"GPS", &stopped, here, SteeringFix::NotValid},
        {"GPS", &fresh, {0, 0}, SteeringFix::NotValid},
        {"Test", &stopped, here, SteeringFix::Simulated},
        {"Simul", &stopped, here, SteeringFix::Simulated},
        {"", &fresh, here, SteeringFix::NotValid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nmea::SteeringFixOf(c.label, *c.watch, c.position), c.fix) << c.label;
    }
}

// The closing set repeats the second figures, not the first, with only the fix changed. End then
// forgets them, so calling it again sends nothing.
TEST(AutopilotFeed, EndsWithOneVoidSetThenNothing) {
    nmea::AutopilotFeed feed;
    EXPECT_TRUE(feed.End().empty());  // nothing was sent

    nav::GotoSteering first = Egmond();
    feed.Steer(first, SteeringFix::Live);
    nav::GotoSteering second = Egmond();
    second.readout.distance = 3.5f;
    const auto live = feed.Steer(second, SteeringFix::Live);
    const std::vector<std::string> last = feed.End();
    ASSERT_EQ(last.size(), 3u);
    const auto expected = nmea::AutopilotSentences(second, SteeringFix::NotValid);
    EXPECT_EQ(last, std::vector<std::string>(expected.begin(), expected.end()));
    EXPECT_NE(last[0].find(",3.5,"), std::string::npos) << last[0];
    EXPECT_NE(live[0], last[0]);
    EXPECT_TRUE(feed.End().empty());
}

}  // namespace
