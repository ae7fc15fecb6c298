/*
 * Prints the autopilot sentences for one situation described on the command line. ParseSteer walks
 * the arguments once through a Reader and fills a SteerArguments; RunSteer makes a leg of it, has
 * nav::GotoUpdate work out the readout and writes what nmea::AutopilotSentences returns, one
 * sentence per line. Parsing stops at the first error, whose text travels back in `reason` and is
 * shown with the usage on standard error.
 */
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nav/calc.h"
#include "nav/goto.h"
#include "nav/number_text.h"
#include "nmea/autopilot.h"
#include "tools/commands.h"

namespace tools {
namespace {

constexpr int kUsageStatus = 2;

// Returns the status so that a caller can print and leave in one statement.
int Usage(const std::string& reason) {
    std::fprintf(stderr,
                 "voyagotool: %s\nusage: voyagotool steer --from LAT LON --cog C --sog S "
                 "[--var V] [--origin LAT LON]\n"
                 "                       [--dest-id NAME] [--origin-id NAME] "
                 "[--fix live|simulated|void] LAT2 LON2\n",
                 reason.c_str());
    return kUsageStatus;
}

struct SteerArguments {
    nav::GotoFix fix;
    // Empty when no --origin was given; the leg then starts at the vessel's position.
    std::optional<nav::Position> origin;
    nav::Position destination;
    std::string destinationId;
    std::string originId;
    nmea::SteeringFix quality = nmea::SteeringFix::Live;
};

// Takes the numbers after an option, or says what is wrong.
class Reader {
  public:
    // Keeps a reference to `reason` and a view of the arguments, so both must outlive the reader.
    Reader(std::span<const std::string_view> args, std::string& reason)
        : args_(args), reason_(reason) {}

    bool More() const { return at_ < args_.size(); }
    // Does not check for the end: call it only after More() has returned true.
    std::string_view Next() { return args_[at_++]; }

    // Fills the targets in order and stops at the first argument that is missing or not a finite
    // number. With "--from 54.5" and nothing after it, the latitude is already stored when the
    // call fails with "--from takes 2 numbers"; the caller must then discard the result.
    bool Numbers(std::string_view option, std::initializer_list<float*> into) {
        for (float* value : into) {
            if (!More() || !nav::IsFiniteNumber(args_[at_])) {
                reason_ = std::string(option) + " takes " + std::to_string(into.size()) +
                          (into.size() == 1 ? " number" : " numbers");
                return false;
            }
            *value = static_cast<float>(nav::ValueOf(Next()));
        }
        return true;
    }

    bool Text(std::string_view option, std::string& into) {
        if (!More()) {
            reason_ = std::string(option) + " takes a value";
            return false;
        }
        // The next argument is taken as it stands, whatever it looks like.
        into = std::string(Next());
        return true;
    }

  private:
    std::span<const std::string_view> args_;
    std::size_t at_ = 0;
    std::string& reason_;
};

// The words must match exactly, in lower case; on any other text `quality` keeps its value.
bool ParseFix(std::string_view text, nmea::SteeringFix& quality) {
    if (text == "live") {
        quality = nmea::SteeringFix::Live;
    } else if (text == "simulated") {
        quality = nmea::SteeringFix::Simulated;
    } else if (text == "void") {
        quality = nmea::SteeringFix::NotValid;
    } else {
        return false;
    }
    return true;
}

bool ParseSteer(std::span<const std::string_view> args, SteerArguments& a, std::string& reason) {
    Reader read(args, reason);
    bool haveFrom = false;
    bool haveCog = false;
    bool haveSog = false;
    std::vector<float> positional;
    while (read.More()) {
        const std::string_view arg = read.Next();
        bool ok = true;
        if (arg == "--from") {
            // The braces set the order in which the numbers are read, latitude first. The result
            // goes both to `ok`, which ends the parse on failure, and to the flag tested after the
            // loop. An option given twice overwrites its earlier values.
            ok = haveFrom = read.Numbers(arg, {&a.fix.current.lat, &a.fix.current.lon});
        } else if (arg == "--cog") {
            ok = haveCog = read.Numbers(arg, {&a.fix.courseTrue});
        } else if (arg == "--sog") {
            ok = haveSog = read.Numbers(arg, {&a.fix.speedKnots});
        } else if (arg == "--var") {
            ok = read.Numbers(arg, {&a.fix.variation});
        } else if (arg == "--origin") {
            nav::Position origin;
            ok = read.Numbers(arg, {&origin.lat, &origin.lon});
            a.origin = origin;
        } else if (arg == "--dest-id") {
            ok = read.Text(arg, a.destinationId);
        } else if (arg == "--origin-id") {
            ok = read.Text(arg, a.originId);
        } else if (arg == "--fix") {
            std::string text;
            ok = read.Text(arg, text) && ParseFix(text, a.quality);
            if (!ok) {
                // Replaces the reason set by Text, so a missing word and an unknown one give the
                // same message.
                reason = "--fix takes live, simulated or void";
            }
        } else if (arg.starts_with("--") && !nav::IsNumeric(arg)) {
            // Only a double dash marks an option, so a negative coordinate such as -33.9 goes on
            // to the number branch.
            reason = "unknown option " + std::string(arg);
            ok = false;
        } else if (nav::IsFiniteNumber(arg)) {
            positional.push_back(static_cast<float>(nav::ValueOf(arg)));
        } else {
            reason = "not a number: " + std::string(arg);
            ok = false;
        }
        if (!ok) {
            return false;
        }
    }
    // Checked after the loop because options and destination may come in any order. Exactly two
    // loose numbers must remain: a third one is an error, not ignored.
    if (!haveFrom || !haveCog || !haveSog || positional.size() != 2) {
        reason = "steer needs --from, --cog, --sog and the destination LAT2 LON2";
        return false;
    }
    a.destination = {positional[0], positional[1]};
    return true;
}

}  // namespace

int RunSteer(std::span<const std::string_view> args, OutputBuffer& out) {
    SteerArguments a;
    std::string reason;
    // Recognised only as the first argument. It shares the path of the errors, so the help goes to
    // standard error and the status is 2.
    if (!args.empty() && args[0] == "--help") {
        return Usage("steer prints the autopilot sentences for a situation");
    }
    if (!ParseSteer(args, a, reason)) {
        return Usage(reason);
    }
    // The go-to window's update: the leg starts where the vessel is unless an origin is given,
    // whose course to the destination the window would have taken at the leg's first update.
    nav::GotoLeg leg{a.destination.lat, a.destination.lon, 0.0f, 0.0f};
    float legStartCourse = nav::kNoLegStart;
    // The view need not end in a zero byte, so its length is passed as the precision. Messages go
    // to standard error, which leaves only sentences on standard output.
    auto complain = [](std::string_view message) {
        std::fprintf(stderr, "voyagotool: %.*s\n", static_cast<int>(message.size()),
                     message.data());
    };
    if (a.origin) {
        nav::CalcRecord start;
        nav::SetPositions(start, *a.origin, a.destination);
        // Needs the positions set just before; the course it leaves in `start` is read below.
        nav::CourseDistance(start, complain);
        leg.LegStartLat = a.origin->lat;
        leg.LegStartLon = a.origin->lon;
        legStartCourse = start.Course;
    }
    nav::CalcRecord calc;
    const nav::GotoReadout readout = nav::GotoUpdate(a.fix, leg, legStartCourse, calc, complain);
    const nav::GotoSteering steering{readout, a.destination, a.destinationId, a.originId};
    for (const std::string& sentence : nmea::AutopilotSentences(steering, a.quality)) {
        out.Text().append(sentence, 0, sentence.size() - 1);  // EndLine gives the line feed
        out.EndLine();
    }
    // A failed write does not show here: main learns of it when it flushes `out`.
    return 0;
}

}  // namespace tools
