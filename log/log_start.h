#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The checks of the start dialog's "&Ok", in their order.
namespace logging {

inline constexpr const char* kDefaultLogFile = "gps.log";

struct StartCheck {
    std::string message;      // empty when logging may start: "No filename", "No interval"
    int32_t interval = 0;     // the minutes between entries, when there is no message
    bool fileExists = false;  // ask whether to append or overwrite before opening
};

// `fileText` and `intervalText` as typed. The interval is the leading number of its text
// rounded to an integer; one that is 0, or too large for the 16-bit variable it has always
// been, gives "No interval". A negative interval or a fraction below one half is taken: it
// makes an entry every tick. A file "exists" when there is anything at its name, readable or
// not, so nothing is ever replaced unasked.
StartCheck CheckStart(std::string_view fileText, std::string_view intervalText);

// The file name the start dialog proposes: the untouched default "gps.log" in the program's data
// folder (where the settings live), so that the log does not land in whatever folder the
// program was started from; any name the user has chosen stays as it is. No folder: as it is.
std::string ProposedLogFile(const std::string& logFileName,
                            const std::filesystem::path& dataFolder);

// The log file's full path, for the tooltip of the main window's `logfile` label.
std::string FullLogPath(const std::string& logFileName);

}  // namespace logging
