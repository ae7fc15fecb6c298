/*
 * Turns the words of the command line into a ToolArguments value, or into no value and a reason
 * for the user. ParseArguments picks a parser by the first word and gives it the rest; that parser
 * checks the words in order and stops at the first one it cannot accept. The parsers with options
 * share helpers that take the loop index by reference and move it onto an option's value, so the
 * loop's own step then passes over it. An empty reason stands for a request for help, not for an
 * error.
 */
#include "tools/arguments.h"

#include <charconv>
#include <chrono>
#include <cmath>

#include "nav/number_text.h"
#include "nav/units.h"

namespace tools {
namespace {

// The standard calendar decides leap years and month lengths; the signs are checked first
// because the chrono types take unsigned days and months.
bool IsCalendarDate(int year, int month, int day) {
    // For example, 2024-02-29 passes and 2023-02-29 does not. Year 0 is refused here, although the
    // chrono calendar would accept it.
    return year >= 1 && month >= 1 && day >= 1 &&
           std::chrono::year_month_day{std::chrono::year(year),
                                       std::chrono::month(static_cast<unsigned>(month)),
                                       std::chrono::day(static_cast<unsigned>(day))}
               .ok();
}

// Returns the empty result itself, so a parser can record the reason and leave in one return
// statement. The reason "" is what the parsers pass for --help.
std::optional<ToolArguments> Fail(ArgumentError& error, std::string reason) {
    error.reason = std::move(reason);
    return std::nullopt;
}

// The argument after the option at `i` (and `i` moved onto it), or nullptr when there is none.
const std::string_view* OptionValue(std::span<const std::string_view> args, size_t& i) {
    if (i + 1 >= args.size()) {
        return nullptr;
    }
    // The value is taken whatever it looks like, which is what lets "-52.5" follow --own. It also
    // means that in "--unit --summary" the second word is read as the unit and then refused by the
    // unit check.
    return &args[++i];
}

// A number above 0 (and below a day's worth of anything), as --count and --seconds take.
std::optional<double> PositiveNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be the end of the text, so "10x" is refused and not read as 10. from_chars also
    // reads "nan" and "inf": the range is written as a negated test because comparisons with NaN
    // are false, which makes NaN fail here too. The upper limit of 1e9 keeps a count within a
    // 32-bit long.
    if (text.empty() || problem != std::errc{} || end != text.data() + text.size() ||
        !(value > 0.0 && value <= 1e9)) {
        return std::nullopt;
    }
    return value;
}

// --count N and --seconds S, which end the reading of a source, as decode and ais take them.
enum class StopOption { NotOne, Taken, Bad };

// Tells three cases apart so that the callers can put it in their chain of options: NotOne leaves
// `i` and both outputs alone, Taken leaves `i` on the value, and Bad means a missing or unfit
// value, with the outputs unchanged.
StopOption ReadStopOption(std::span<const std::string_view> args, size_t& i, long& count,
                          double& seconds) {
    const std::string_view arg = args[i];
    if (arg != "--count" && arg != "--seconds") {
        return StopOption::NotOne;
    }
    const std::string_view* value = OptionValue(args, i);
    const std::optional<double> n = value != nullptr ? PositiveNumber(*value) : std::nullopt;
    // A count must be whole, so "2.5" is bad while "1e3" is taken as 1000. Seconds may have a
    // fraction.
    if (!n || (arg == "--count" && *n != std::floor(*n))) {
        return StopOption::Bad;
    }
    if (arg == "--count") {
        // A whole number above 0 is at least 1, so a count given by the user cannot be mistaken
        // for 0, which means no limit.
        count = static_cast<long>(*n);
    } else {
        seconds = *n;
    }
    return StopOption::Taken;
}

// `what` names the things counted, as the two commands count different ones; it plays no part in
// the text for --seconds.
std::string StopOptionError(std::string_view option, std::string_view what) {
    return option == "--count" ? "--count takes a whole number of " + std::string(what) + " above 0"
                               : std::string("--seconds takes a number of seconds above 0");
}

// A whole, finite number: the --own values.
std::optional<double> AnyNumber(std::string_view text) {
    double value = 0.0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text must be a number from start to end, but it may have a fraction or a sign: "-52.5"
    // passes. The finite test is needed because from_chars reads "inf" and "nan" as numbers.
    if (text.empty() || problem != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Takes the four words after --own in the order latitude, longitude, course, speed, and moves `i`
// onto the last one. AisRun reads the array by these positions, so the order must stay the same in
// both places. On failure `i` may have moved part of the way, which does not matter because
// ParseAis then gives up.
std::optional<std::array<double, 4>> OwnVessel(std::span<const std::string_view> args, size_t& i) {
    std::array<double, 4> own{};
    for (double& value : own) {
        const std::string_view* text = OptionValue(args, i);
        const std::optional<double> number = text ? AnyNumber(*text) : std::nullopt;
        if (!number) {
            return std::nullopt;
        }
        value = *number;
    }
    // Both ends of the latitude and longitude ranges are allowed, but a course has to stay below
    // 360: 0 passes, 360 does not.
    const bool fits = std::fabs(own[0]) <= 90.0 && std::fabs(own[1]) <= 180.0 && own[2] >= 0.0 &&
                      own[2] < 360.0 && own[3] >= 0.0;
    return fits ? std::optional(own) : std::nullopt;
}

// Goes through the words once; the file may stand before, between or after the options. An option
// given twice keeps its last value, while a second file is an error.
std::optional<ToolArguments> ParseAis(std::span<const std::string_view> args,
                                      ArgumentError& error) {
    ToolArguments result;
    result.command = Command::Ais;
    AisArguments& ais = result.ais;
    bool haveFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // Copied before ReadStopOption moves `i`, so the error text below is chosen by the option
        // and not by the value after it.
        std::string_view arg = args[i];
        if (const StopOption stop = ReadStopOption(args, i, ais.count, ais.seconds);
            stop != StopOption::NotOne) {
            if (stop == StopOption::Bad) {
                return Fail(error, StopOptionError(arg, "messages"));
            }
        } else if (arg == "--own") {
            ais.own = OwnVessel(args, i);
            if (!ais.own) {
                return Fail(error,
                            "--own takes LAT LON COG SOG: degrees, a course from 0 to 360 and "
                            "knots");
            }
        } else if (arg == "--summary") {
            ais.summary = true;
        } else if (arg == "--help") {
            return Fail(error, "");
        } else if (arg.starts_with("--")) {
            // Comes after the known options, so whatever still starts with two dashes is unknown.
            // A single "-" does not match and goes on to be taken as the file, meaning standard
            // input.
            return Fail(error, "unknown option " + std::string(arg));
        } else if (haveFile) {
            return Fail(error, "ais reads one file");
        } else {
            ais.file = std::string(arg);
            haveFile = true;
        }
    }
    return result;
}

// Works like ParseAis with more options. The command is not set, because a new ToolArguments
// already starts as Decode.
std::optional<ToolArguments> ParseDecode(std::span<const std::string_view> args,
                                         ArgumentError& error) {
    ToolArguments result;
    DecodeArguments& decode = result.decode;
    bool haveFile = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--unit") {
            const std::string_view* value = OptionValue(args, i);
            // The null test has to come first, since the value is read through the pointer when
            // --unit is not the last word.
            if (value == nullptr || nav::FindUnit(*value) == nullptr) {
                return Fail(error, "--unit takes Nm, M or Km");
            }
            decode.unit = std::string(*value);
        } else if (arg == "--clock") {
            const std::string_view* value = OptionValue(args, i);
            // A missing value and a malformed one both end as an empty clock, so one test covers
            // them. The clock is also empty when the option is not used, and so the test stays
            // inside this branch.
            decode.clock = value != nullptr ? ParseClockTime(*value) : std::nullopt;
            if (!decode.clock) {
                return Fail(error, "--clock takes a date and time YYYY-MM-DDTHH:MM:SS");
            }
        } else if (const StopOption stop = ReadStopOption(args, i, decode.count, decode.seconds);
                   stop != StopOption::NotOne) {
            if (stop == StopOption::Bad) {
                return Fail(error, StopOptionError(arg, "sentences"));
            }
        } else if (arg == "--summary") {
            decode.summary = true;
        } else if (arg == "--nmea23") {
            decode.nmea23 = true;
        } else if (arg == "--checksum") {
            decode.checksum = true;
        } else if (arg == "--skip-void") {
            decode.skipVoid = true;
        } else if (arg == "--help") {
            return Fail(error, "");
        } else if (arg.starts_with("--")) {
            return Fail(error, "unknown option " + std::string(arg));
        } else if (haveFile) {
            return Fail(error, "decode reads one file");
        } else {
            decode.file = std::string(arg);
            haveFile = true;
        }
    }
    return result;
}

// For the commands that take a fixed number of values and no options. No word is tested for a
// leading dash, so negative degrees need no special care, and a word such as "--help" is reported
// as not being a number.
std::optional<ToolArguments> ParseNumbers(Command command, std::span<const std::string_view> args,
                                          size_t count, ArgumentError& error) {
    if (args.size() != count) {
        return Fail(error, "wrong number of arguments");
    }
    ToolArguments result;
    result.command = command;
    for (std::string_view arg : args) {
        if (!nav::IsNumeric(arg)) {
            return Fail(error, "not a number: " + std::string(arg));
        }
        // Each value is narrowed to a float and kept in the order given; the command later finds
        // its values by position.
        result.numbers.push_back(static_cast<float>(nav::ValueOf(arg)));
    }
    return result;
}

std::optional<ToolArguments> ParseReadPos(std::span<const std::string_view> args,
                                          ArgumentError& error) {
    ToolArguments result;
    result.command = Command::ReadPos;
    // The option is recognized only as the first word. Anywhere else it counts as one of the box
    // texts.
    if (!args.empty() && args[0] == "--suffix") {
        if (args.size() < 2 || (args[1] != "1" && args[1] != "2")) {
            return Fail(error, "--suffix takes 1 or 2");
        }
        result.suffix = args[1] == "1" ? 1 : 2;
        // Drops the option and its value, so the count below is the same with and without it:
        // eight words become six.
        args = args.subspan(2);
    }
    if (args.size() != 6) {
        return Fail(error, "readpos takes six box texts");
    }
    // The texts are copied unchecked, empty ones too, because judging them is the work of the
    // command itself.
    result.boxes.assign(args.begin(), args.end());
    return result;
}

// The first word has to be known before the count is checked, so that the second message can name
// it. An empty file name is refused along with a missing or an extra one.
std::optional<ToolArguments> ParseWp(std::span<const std::string_view> args, ArgumentError& error) {
    if (args.empty() || (args[0] != "dump" && args[0] != "make")) {
        return Fail(error, "wp takes dump or make");
    }
    if (args.size() != 2 || args[1].empty()) {
        return Fail(error, "wp " + std::string(args[0]) + " takes one file");
    }
    ToolArguments result;
    result.command = args[0] == "dump" ? Command::WpDump : Command::WpMake;
    result.file = std::string(args[1]);
    return result;
}

// Same scheme as ParseWp, with dump as the one action.
std::optional<ToolArguments> ParseLog(std::span<const std::string_view> args,
                                      ArgumentError& error) {
    if (args.empty() || args[0] != "dump") {
        return Fail(error, "log takes dump");
    }
    if (args.size() != 2 || args[1].empty()) {
        return Fail(error, "log dump takes one file");
    }
    ToolArguments result;
    result.command = Command::LogDump;
    result.file = std::string(args[1]);
    return result;
}

}  // namespace

std::optional<nmea::LocalDateTime> ParseClockTime(std::string_view text) {
    // The length is tested first, which makes the fixed positions after it valid to read. It also
    // rules out anything after the seconds, such as a zone letter or a fraction.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // Each pair is a start and a length: in "2024-03-05T12:34:56" the month is the 2 characters
    // from position 5 and the seconds are the 2 from position 17.
    nmea::LocalDateTime t{nav::DigitsAt(text, 0, 4),  nav::DigitsAt(text, 5, 2),
                          nav::DigitsAt(text, 8, 2),  nav::DigitsAt(text, 11, 2),
                          nav::DigitsAt(text, 14, 2), nav::DigitsAt(text, 17, 2)};
    // Each time field is tested against both ends of its range, so a reading below 0 is refused as
    // well. A leap second, 60, does not pass.
    if (!IsCalendarDate(t.Year, t.Month, t.Day) || t.Hour < 0 || t.Hour > 23 || t.Minute < 0 ||
        t.Minute > 59 || t.Second < 0 || t.Second > 59) {
        return std::nullopt;
    }
    return t;
}

std::optional<ToolArguments> ParseArguments(std::span<const std::string_view> args,
                                            ArgumentError& error) {
    // Needed because the help case below returns without setting a reason; an old text left in
    // `error` would turn it into a failure.
    error.reason.clear();
    if (args.empty()) {
        return Fail(error, "no command given");
    }
    std::string_view command = args[0];
    // Valid because the empty case has already returned. With a command and nothing after it, this
    // is an empty span, which each parser has to handle.
    std::span<const std::string_view> rest = args.subspan(1);
    if (command == "--help" || command == "-h") {
        return std::nullopt;
    }
    if (command == "decode") {
        return ParseDecode(rest, error);
    }
    if (command == "ais") {
        return ParseAis(rest, error);
    }
    if (command == "course") {
        // The last number is how many values the command needs: two positions here, a start with
        // course and distance for endpos, one position for showpos.
        return ParseNumbers(Command::Course, rest, 4, error);
    }
    if (command == "endpos") {
        return ParseNumbers(Command::EndPos, rest, 4, error);
    }
    if (command == "showpos") {
        return ParseNumbers(Command::ShowPos, rest, 2, error);
    }
    if (command == "readpos") {
        return ParseReadPos(rest, error);
    }
    if (command == "wp") {
        return ParseWp(rest, error);
    }
    if (command == "log") {
        return ParseLog(rest, error);
    }
    if (command == "convert") {
        return ParseConvert(rest, error);
    }
    return Fail(error, "unknown command " + std::string(command));
}

// The adjacent literals form one constant text, so the view stays valid for the whole run and
// nobody has to free it. The defaults named in it, such as Nm for --unit, are plain text and must
// be changed together with those in DecodeArguments.
std::string_view UsageText() {
    return "usage: voyagotool decode [--unit Nm|M|Km] [--clock YYYY-MM-DDTHH:MM:SS] [--summary]\n"
           "                         [--nmea23] [--checksum] [--skip-void] [--count N]\n"
           "                         [--seconds S] [FILE|-|SOURCE]\n"
           "       voyagotool ais [--summary] [--own LAT LON COG SOG] [--count N] [--seconds S]\n"
           "                      [FILE|-|SOURCE]\n"
           "       voyagotool course LAT1 LON1 LAT2 LON2\n"
           "       voyagotool endpos LAT1 LON1 COURSE DISTANCE\n"
           "       voyagotool readpos [--suffix 1|2] LATD LATM LATNS LOND LONM LONWE\n"
           "       voyagotool showpos LAT LON\n"
           "       voyagotool wp dump FILE\n"
           "       voyagotool wp make FILE < LINES\n"
           "       voyagotool log dump FILE\n"
           "       voyagotool convert [--id N] [--clock YYYY-MM-DDTHH:MM:SS] IN OUT\n"
           "       voyagotool chart dump|make|geo2px|px2geo|calibrate ... (chart --help)\n"
           "       voyagotool track figure [--tpp N] FILE.TRC WIDTH HEIGHT\n"
           "       voyagotool sheet geometry --lat LAT --width TWIPS --height TWIPS --scale NM\n"
           "                                 [--grid DIST] [--unit Nm|M|Km]\n"
           "       voyagotool steer --from LAT LON --cog C --sog S [--var V] [--origin LAT LON]\n"
           "                        [--dest-id NAME] [--origin-id NAME]\n"
           "                        [--fix live|simulated|void] LAT2 LON2\n"
           "       voyagotool --help\n"
           "\n"
           "decode   runs NMEA 0183 input (FILE, or standard input when absent or \"-\") through\n"
           "         the sentence assembly and the decoders and prints one JSON line per\n"
           "         sentence: the sentence, its type, the result, the navigation state, the\n"
           "         live labels and the counters. SOURCE reads the network instead: an NMEA\n"
           "         gateway tcp://HOST:PORT, UDP broadcasts udp://:PORT, or a gpsd daemon\n"
           "         gpsd://HOST[:PORT] (port 2947 when none is given); a line feed alone\n"
           "         ends a sentence there.\n"
           "  --unit       distance unit of the speed label (default Nm)\n"
           "  --clock      fixed date and time for RMA, and the date of a GGA before any RMC\n"
           "               (default: the real clock, local for RMA and UTC for GGA)\n"
           "  --summary    print only the line after the last sentence\n"
           "  --nmea23     accept RMC with 12 or 13 commas, RMB with 14 and VTG with 9\n"
           "  --checksum   discard sentences whose checksum is missing or wrong\n"
           "  --skip-void  discard void RMC and RMA fixes and GGA with quality 0 or empty\n"
           "  --count      stop after N sentences\n"
           "  --seconds    stop reading a SOURCE after S seconds\n"
           "ais      decodes the AIS sentences (!AIVDM, !AIVDO) of the same input and prints\n"
           "         one JSON line per message with gpsd's field names\n"
           "  --summary    print only one line of counts\n"
           "  --own        the own vessel: adds \"cpa\" (nautical miles) and \"tcpa\"\n"
           "               (minutes) to every position\n"
           "  --count      stop after N messages\n"
           "  --seconds    stop reading a SOURCE after S seconds\n"
           "course   rhumb-line course and distance (nautical miles) from position 1 to 2\n"
           "endpos   end position from a start, a true course and a distance\n"
           "readpos  checks six position box texts as the position entry does\n"
           "showpos  the box texts and the one-line text of a position\n"
           "wp dump  prints each 34-byte record of a .WP, .RT or .TRC file as a JSON line\n"
           "         {\"Flag\", \"Name\", \"Lat\", \"Lon\"}, the name as UTF-8 with its padding;\n"
           "         a short last record is left out and reported on standard error\n"
           "wp make  writes such lines from standard input as a record file (\"Flag\" defaults\n"
           "         to \"A\", shorter names are padded); a bad line writes nothing\n"
           "log dump prints each line of a position log as a JSON line {\"cells\", \"tabs\"}:\n"
           "         the eight texts the log viewer shows (Windows-1252 read as UTF-8) and\n"
           "         the number of TABs on the line\n"
           "convert  converts waypoints, a route or a track between files, chosen by their\n"
           "         extensions in any letter case: .WP waypoints, .RT route, .TRC track,\n"
           "         .SWP Garmin waypoints, .RWP Garmin routes, .TWP Garmin track (read only),\n"
           "         .GPX all three (from GPX the kind the output holds); prints\n"
           "         {\"items\", \"skipped\", \"messages\"}\n"
           "  --id         the .RWP route number, 0 to 99 (default 0); reading takes only it\n"
           "  --clock      fixed date and time of the .SWP and .RWP lines (default: now)\n"
           "steer    the RMB, APB and XTE sentences the NMEA output sends while the go-to window\n"
           "         steers from --from (course and speed over ground --cog, --sog, effective\n"
           "         variation --var, east positive) to LAT2 LON2 on a leg that began at\n"
           "         --origin (default: --from), one a line as sent (CR LF), not JSON\n"
           "  --dest-id    the destination's name; --origin-id the name the leg began at\n"
           "  --fix        live (default), simulated (mode S) or void (status V, as sent\n"
           "               while the fix is stale or missing)\n"
           "Positions are signed decimal degrees, north and east positive.\n"
           "Exit status: 0 done, 1 unreadable input file, bad input line or failed write,\n"
           "2 usage.\n";
}

}  // namespace tools
