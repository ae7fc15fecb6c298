#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "nmea/clock.h"

namespace tools {

// "YYYY-MM-DDTHH:MM:SS" with a real calendar date; nullopt for anything else.
std::optional<nmea::LocalDateTime> ParseClockTime(std::string_view text);

struct DecodeArguments {
    std::string unit = "Nm";
    std::optional<nmea::LocalDateTime> clock;  // none: the real local clock
    bool summary = false;
    bool nmea23 = false;
    bool checksum = false;
    bool skipVoid = false;
    std::string file = "-";  // "-": standard input, or a source tcp://, udp://, gpsd://
    long count = 0;          // --count: stop after this many sentences; 0: no limit
    double seconds = 0.0;    // --seconds: a network source is read this long; 0: no limit
};

struct AisArguments {
    bool summary = false;
    std::string file = "-";
    long count = 0;        // --count: stop after this many messages; 0: no limit
    double seconds = 0.0;  // --seconds: a network source is read this long; 0: no limit
    // --own LAT LON COG SOG: the own vessel, for each position's CPA and TCPA.
    std::optional<std::array<double, 4>> own;
};

// The files of `convert`, by extension in any letter case, and what they hold.
enum class ExchangeFormat { Wp, Rt, Trc, Swp, Rwp, Twp, Gpx };
enum class ExchangeKind { Waypoints, Route, Track, All };

struct ConvertArguments {
    int routeId = 0;                           // --id: the ".RWP" route number
    std::optional<nmea::LocalDateTime> clock;  // --clock: the export's date and time
    std::string in;
    std::string out;
    ExchangeFormat inFormat = ExchangeFormat::Wp;
    ExchangeFormat outFormat = ExchangeFormat::Wp;
    ExchangeKind kind = ExchangeKind::Waypoints;  // what is converted
};

enum class Command {
    Decode,
    Ais,
    Course,
    EndPos,
    ReadPos,
    ShowPos,
    WpDump,
    WpMake,
    LogDump,
    Convert
};

struct ToolArguments {
    Command command = Command::Decode;
    DecodeArguments decode;
    AisArguments ais;
    std::vector<float> numbers;      // course, endpos, showpos: the values rounded to singles
    std::vector<std::string> boxes;  // readpos: the six box texts as given
    int suffix = 0;                  // readpos: 0 (one position), 1 or 2
    std::string file;                // wp dump, wp make: the record file; log dump: the log
    ConvertArguments convert;
};

// What went wrong when there are no arguments to run; empty for --help.
struct ArgumentError {
    std::string reason;
};

// The command line without the program name. Numbers are decimal texts with "." ("-52.5",
// "4", "1e3"); a leading "-" makes no option of them.
std::optional<ToolArguments> ParseArguments(std::span<const std::string_view> args,
                                            ArgumentError& error);

// convert [--id N] [--clock YYYY-MM-DDTHH:MM:SS] IN OUT, with the formats and the kind that they
// allow; a kind that cannot be converted is a usage error.
std::optional<ToolArguments> ParseConvert(std::span<const std::string_view> args,
                                          ArgumentError& error);

// The usage text, ending in a line feed.
std::string_view UsageText();

}  // namespace tools
