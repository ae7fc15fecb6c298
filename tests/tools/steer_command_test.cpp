// `voyagotool steer` as a black box: the sentences it prints are read back by the program's own
// RMB decoding and by SignalK's NMEA 0183 parser (tests/signalk, installed by `make test`), and
// what they read must be the go-to window's figures for the same situation, within the rounding
// the window shows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "nav/calc.h"
#include "nav/goto.h"
#include "nav/units.h"
#include "nmea/autopilot.h"
#include "nmea/checksum.h"
#include "nmea/decoders.h"
#include "tests/tools/tool_runner.h"

namespace {

using tools_test::JsonMember;
using tools_test::Lines;
using tools_test::RunTool;

// SignalK's figures are in metres, radians and metres per second, while the window's are in
// nautical miles, degrees and knots, so the checks convert before they compare.
constexpr double kMetresPerNm = 1852.0;
constexpr double kPi = 3.14159265358979323846;

// Angles are in degrees and the speed in knots. Variation is positive to the east: the "variation
// east" row has 4.5 and the "variation west" row -7.25.
struct Vessel {
    nav::Position at;
    float cog;
    float sog;
    float variation;
};
struct Leg {
    nav::Position origin;
    nav::Position destination;
};
struct Expected {
    char steer;  // the side the autopilot is told to steer to
    bool arrived;
    bool passed;
};
struct Situation {
    const char* name;
    Vessel vessel;
    Leg leg;
    Expected expected;
};

// Northbound off the Dutch coast from IJmuiden towards Egmond aan Zee.
constexpr Leg kNorth{{52.5f, 4.55f}, {52.6166667f, 4.55f}};

const std::vector<Situation> kSituations{
    {"right of the leg", {{52.55f, 4.56f}, 10, 6, 0}, kNorth, {'L', false, false}},
    {"left of the leg", {{52.55f, 4.54f}, 350, 6, 0}, kNorth, {'R', false, false}},
    {"arrival circle", {{52.61f, 4.551f}, 5, 5, 0}, kNorth, {'L', true, false}},
    {"perpendicular passed", {{52.64f, 4.553f}, 0, 5, 0}, kNorth, {'L', false, true}},
    {"across the date line",
     {{0.05f, 179.9f}, 90, 7, 0},
     {{0.0f, 179.5f}, {0.0f, -179.5f}},
     {'R', false, false}},
    {"south and west",
     {{-35.0f, -50.4f}, 225, 8, 0},
     {{-34.5f, -50.0f}, {-35.5f, -51.0f}},
     {'R', false, false}},
    {"variation east", {{52.55f, 4.56f}, 10, 6, 4.5f}, kNorth, {'L', false, false}},
    {"variation west", {{52.55f, 4.54f}, 10, 6, -7.25f}, kNorth, {'R', false, false}},
};

// Nine significant digits are enough to bring any float back unchanged, so the tool starts from
// the same values as WindowFigures.
std::string Text(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

// The destination goes last, as two bare numbers after the options. `fix` is the word given to
// --fix; the tests use live, simulated and void.
std::vector<std::string> SteerArguments(const Situation& s, const std::string& fix = "live") {
    return {"steer",
            "--from",
            Text(s.vessel.at.lat),
            Text(s.vessel.at.lon),
            "--cog",
            Text(s.vessel.cog),
            "--sog",
            Text(s.vessel.sog),
            "--var",
            Text(s.vessel.variation),
            "--origin",
            Text(s.leg.origin.lat),
            Text(s.leg.origin.lon),
            "--dest-id",
            "EGMOND",
            "--origin-id",
            "IJMDN",
            "--fix",
            fix,
            Text(s.leg.destination.lat),
            Text(s.leg.destination.lon)};
}

// The go-to window's update for the same situation: the leg began at the origin.
nav::GotoReadout WindowFigures(const Situation& s) {
    // This first record works out the course from origin to destination, which GotoUpdate wants as
    // the leg's starting course. The positions must be set before CourseDistance runs. The update
    // itself gets a fresh record.
    nav::CalcRecord start;
    nav::SetPositions(start, s.leg.origin, s.leg.destination);
    nav::CourseDistance(start);
    // GotoLeg takes the destination first and the origin second, the reverse of Leg.
    nav::GotoLeg leg{s.leg.destination.lat, s.leg.destination.lon, s.leg.origin.lat,
                     s.leg.origin.lon};
    float legStartCourse = start.Course;
    // The factor 1 with "Nm" keeps the distances in nautical miles, the unit the checks below
    // convert SignalK's metres to.
    nav::GotoFix fix{{s.vessel.at, s.vessel.variation, 1.0f, "Nm"}, s.vessel.sog, s.vessel.cog};
    nav::CalcRecord calc;
    return nav::GotoUpdate(fix, leg, legStartCourse, calc);
}

// The status is checked with EXPECT because gtest's ASSERT macros cannot be used in a function
// that returns a value. A failed run therefore still returns its lines, and callers assert their
// number before indexing. Lines cuts at the line feed, so each sentence keeps its carriage return.
std::vector<std::string> Steer(const Situation& s, const std::string& fix = "live") {
    const tools_test::ToolRun run = RunTool(SteerArguments(s, fix));
    EXPECT_EQ(run.status, 0) << run.err;
    return Lines(run.out);
}

// SignalK's reading of each sentence, one JSON line each.
std::vector<std::string> SignalK(const std::vector<std::string>& sentences) {
    // The sentences still end in a carriage return, so adding the line feed restores the full line
    // ending.
    std::string input;
    for (const std::string& sentence : sentences) {
        input += sentence + "\n";
    }
    // RunProgram takes standard input from a path, so the sentences go through a file. The name is
    // fixed, and each call overwrites the one before.
    const std::string path = tools_test::WriteTempFile("signalk_input.nmea", input);
    const std::string script = std::string(VOYAGO_SIGNALK_DIR) + "/parse.js";
    const tools_test::ToolRun run = tools_test::RunProgram("nodejs", {script}, path);
    EXPECT_EQ(run.status, 0) << run.err;
    return Lines(run.out);
}

// A missing member fails the test but does not stop it: strtod reads the empty text as 0, and the
// caller's comparison runs on that.
double Number(const std::string& line, const std::string& path) {
    const std::string text = JsonMember(line, path);
    EXPECT_FALSE(text.empty()) << path << " missing in " << line;
    return std::strtod(text.c_str(), nullptr);
}

// Brings a negative angle into the compass range: -pi/2 gives -90 and then 270.
double Degrees(double radians) {
    double degrees = radians * 180.0 / kPi;
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Bearings are compared round the compass: 359.96 and 0.0 are 0.04 apart.
double CompassApart(double a, double b) {
    // The remainder is below 360, and anything over 180 is measured the other way round, so the
    // result lies between 0 and 180.
    double apart = std::fmod(std::fabs(a - b), 360.0);
    return apart > 180.0 ? 360.0 - apart : apart;
}

// Half of the last place the read-outs show ("#0.0"), and a little for the float texts.
constexpr double kShown = 0.05 + 1e-4;
// The XTE goes with two decimals.
constexpr double kXte = 0.005 + 1e-4;

// Runs the tool for each situation, passes its three sentences through SignalK and compares the
// outcome with WindowFigures. Output lines keep the order of the input, so index 0 is the RMB, 1
// the APB and 2 the XTE. The sizes are asserted because the indexing below relies on them.
TEST(SteerCommand, SignalKReadsTheGotoWindowsFigures) {
    for (const Situation& s : kSituations) {
        SCOPED_TRACE(s.name);
        const nav::GotoReadout figures = WindowFigures(s);
        const std::vector<std::string> sentences = Steer(s);
        ASSERT_EQ(sentences.size(), 3u);
        const std::vector<std::string> read = SignalK(sentences);
        ASSERT_EQ(read.size(), 3u);
        const std::string& rmb = read[0];
        const std::string& apb = read[1];
        for (const std::string& line : read) {
            EXPECT_EQ(JsonMember(line, "error"), "") << line;
        }

        // SignalK's cross-track error is positive to steer left, in metres.
        const double expectedXte =
            s.expected.steer == 'L' ? std::fabs(figures.xte) : -std::fabs(figures.xte);
        // All three sentences carry the cross-track error. Its size comes from the window and its
        // side from the table, so a wrong sign in either direction shows up here.
        for (const std::string& line : read) {
            EXPECT_NEAR(Number(line, "navigation.courseRhumbline.crossTrackError") / kMetresPerNm,
                        expectedXte, kXte)
                << line;
        }
        // With an error above 0.01 the two signs lie more than 0.02 apart, well outside kXte, so
        // the sign check above cannot pass by accident.
        EXPECT_GT(std::fabs(figures.xte), 0.01f);  // each row is off the leg to one side

        EXPECT_LE(
            CompassApart(Degrees(Number(rmb, "navigation.courseRhumbline.nextPoint.bearingTrue")),
                         figures.course),
            kShown);
        EXPECT_NEAR(Number(rmb, "navigation.courseRhumbline.nextPoint.distance") / kMetresPerNm,
                    figures.distance, kShown);
        // SignalK keeps a negative closing speed as 0.
        EXPECT_NEAR(Number(rmb, "navigation.courseRhumbline.nextPoint.velocityMadeGood") * 3600.0 /
                        kMetresPerNm,
                    std::fmax(0.0f, figures.vmg), kShown);
        // 1e-5 degrees of latitude is about 1.1 metres.
        EXPECT_NEAR(Number(rmb, "latitude"), s.leg.destination.lat, 1e-5);
        EXPECT_NEAR(Number(rmb, "longitude"), s.leg.destination.lon, 1e-5);
        // JsonMember returns a string with its quotes, so the expected text has them too.
        EXPECT_EQ(JsonMember(rmb, "navigation.courseRhumbline.nextPoint.ID"), "\"EGMOND\"");
        EXPECT_EQ(JsonMember(rmb, "navigation.courseRhumbline.previousPoint.ID"), "\"IJMDN\"");

        // The APB bearings are compared as magnetic, so the window's true courses are converted
        // with the vessel's variation first. `magnetic` is the bearing from the vessel to the
        // destination, `legMagnetic` that of the leg from its origin.
        const float magnetic = nav::MagneticFromTrue(figures.course, s.vessel.variation);
        const float legMagnetic = nav::MagneticFromTrue(figures.legCourse, s.vessel.variation);
        EXPECT_LE(
            CompassApart(Degrees(Number(apb, "navigation.courseRhumbline.bearingTrackMagnetic")),
                         legMagnetic),
            kShown);
        EXPECT_LE(CompassApart(
                      Degrees(Number(apb, "navigation.courseRhumbline.nextPoint.bearingMagnetic")),
                      magnetic),
                  kShown);
        EXPECT_LE(CompassApart(Degrees(Number(apb, "steering.autopilot.target.headingMagnetic")),
                               magnetic),
                  kShown);
        EXPECT_EQ(JsonMember(apb, "navigation.courseRhumbline.nextPoint.ID"), "\"EGMOND\"");
        // A notification that is not raised reads as a bare null; other text counts as raised.
        EXPECT_EQ(JsonMember(apb, "notifications.arrivalCircleEntered") != "null",
                  s.expected.arrived);
        EXPECT_EQ(JsonMember(apb, "notifications.perpendicularPassed") != "null",
                  s.expected.passed);
        // The window has to agree with the table as well, which ties table, window and sentences
        // to one another.
        EXPECT_EQ(figures.arrived, s.expected.arrived);
        EXPECT_EQ(figures.passed, s.expected.passed);
    }
}

// While the fix is stale or missing, SignalK (as an autopilot would) refuses APB and XTE.
TEST(SteerCommand, SignalKRefusesTheVoidSet) {
    // A void fix is still a successful run with three sentences; the refusal appears in the error
    // member of the APB and XTE lines.
    const std::vector<std::string> read = SignalK(Steer(kSituations[0], "void"));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_NE(JsonMember(read[1], "error").find("void"), std::string::npos) << read[1];
    EXPECT_NE(JsonMember(read[2], "error").find("void"), std::string::npos) << read[2];
}

// Feeds the tool's RMB to the program's own decoder and compares the state it fills with the
// window's figures. State, counters and request are new for each row, so nothing decoded earlier
// can satisfy a check.
TEST(SteerCommand, OwnRmbDecodingReadsBackTheFigures) {
    for (const Situation& s : kSituations) {
        SCOPED_TRACE(s.name);
        const nav::GotoReadout figures = WindowFigures(s);
        const std::vector<std::string> sentences = Steer(s);
        ASSERT_EQ(sentences.size(), 3u);
        const std::string rmb = sentences[0].substr(0, sentences[0].size() - 1);  // no CR

        nmea::NavState state;
        nmea::SentenceCounters counters;
        settings::AppSettings settings;
        settings.AcceptNmea23 = true;
        settings.VerifyChecksum = true;
        nmea::LiveLabels labels;
        nav::GotoRequest go;
        nav::CalcRecord calc;
        nmea::DecoderContext context(state, counters, settings, labels, go, calc);
        // Asserted, because the fields below mean nothing unless the sentence was decoded.
        ASSERT_EQ(nmea::DecodeRmb(context, rmb), nmea::DecodeResult::Decoded) << rmb;

        // The decoder's XTE is negative to steer left.
        EXPECT_NEAR(state.RmbXte,
                    s.expected.steer == 'L' ? -std::fabs(figures.xte) : std::fabs(figures.xte),
                    kXte);
        EXPECT_EQ(state.RmbDestId, "EGMOND");
        EXPECT_NEAR(state.RmbDestLat, s.leg.destination.lat, 1e-5);
        EXPECT_NEAR(state.RmbDestLon, s.leg.destination.lon, 1e-5);
        EXPECT_NEAR(state.RmbRange, figures.distance, kShown);
        // The decoder keeps the received bearing divided by ten.
        EXPECT_LE(CompassApart(state.RmbBearing * 10.0, figures.course), kShown * 1.001);
        // The decoder keeps the sign of the closing speed, so the figure is compared as it is,
        // without the clamp to 0 that SignalK's reading needs.
        EXPECT_NEAR(state.RmbClosing, figures.vmg, kShown);
        // The RMB has one flag for both events: the "arrival circle" and "perpendicular passed"
        // rows each expect A, the others V.
        EXPECT_EQ(state.RmbArrival, s.expected.arrived || s.expected.passed ? "A" : "V");
        EXPECT_TRUE(go.RmbGotoTaken);
    }
}

// Checks the ending, length, type and checksum of the sentences for every situation under each of
// the three fix states, 24 runs in all.
TEST(SteerCommand, SentencesAreFramedForTheWire) {
    for (const Situation& s : kSituations) {
        for (const char* fix : {"live", "simulated", "void"}) {
            const std::vector<std::string> sentences = Steer(s, fix);
            ASSERT_EQ(sentences.size(), 3u);
            const char* types[] = {"$ECRMB,", "$ECAPB,", "$ECXTE,"};
            for (std::size_t i = 0; i < 3; ++i) {
                const std::string& line = sentences[i];
                ASSERT_FALSE(line.empty());
                EXPECT_EQ(line.back(), '\r') << line;
                // The added 1 counts the line feed that Lines removed.
                EXPECT_LE(line.size() + 1, nmea::kMaxSentenceChars) << line;
                // Searching backwards from position 0 can match only at the start, so this tests
                // for a prefix.
                EXPECT_EQ(line.rfind(types[i], 0), 0u) << line;
                // The checksum is tested on the sentence without its carriage return.
                EXPECT_TRUE(nmea::ChecksumMatches(line.substr(0, line.size() - 1))) << line;
            }
        }
    }
}

// Each row breaks one rule: no arguments at all, no --sog, a single number after --from, an
// unknown fix word, an unknown option, a course that is not a number, and a destination with one
// coordinate. Status 2 with empty standard output means that a reader of the sentences gets
// nothing from a refused command.
TEST(SteerCommand, BadCommandLinesAreUsageErrors) {
    const std::vector<std::vector<std::string>> cases{
        {"steer"},
        {"steer", "--from", "52", "4", "--cog", "10", "52.5", "4"},
        {"steer", "--from", "52", "--cog", "10", "--sog", "5", "52.5", "4"},
        {"steer", "--from", "52", "4", "--cog", "10", "--sog", "5", "--fix", "maybe", "52.5", "4"},
        {"steer", "--from", "52", "4", "--cog", "10", "--sog", "5", "--wobble", "52.5", "4"},
        {"steer", "--from", "52", "4", "--cog", "x", "--sog", "5", "52.5", "4"},
        {"steer", "--from", "52", "4", "--cog", "10", "--sog", "5", "52.5"},
    };
    for (const auto& args : cases) {
        const tools_test::ToolRun run = RunTool(args);
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: voyagotool steer"), std::string::npos);
    }
}

}  // namespace
