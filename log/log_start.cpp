/*
 * Checks what was typed to start a log and works out file names for it. CheckStart stops at the
 * first failed check, so interval and fileExists are filled in only when message stays empty.
 */
#include "log/log_start.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "nav/number_text.h"

namespace logging {
namespace {

bool FitsInt16(double value) {
    return std::isfinite(value) && value >= std::numeric_limits<int16_t>::min() &&
           value <= std::numeric_limits<int16_t>::max();
}

bool FileExists(std::string_view name) {
    std::error_code error;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // existing. With the error_code argument a failed lookup does not throw.
    auto status = std::filesystem::symlink_status(std::filesystem::path(name), error);
    return std::filesystem::exists(status);
}

}  // namespace

StartCheck CheckStart(std::string_view fileText, std::string_view intervalText) {
    StartCheck check;
    if (fileText.empty()) {
        check.message = "No filename";
        return check;
    }
    double value = nav::ValueOf(intervalText);
    // Half to even, as the assignment to the integer variable always rounded.
    double rounded = std::nearbyint(value);
    // Zero is tested before rounding: 0.4 passes and gives interval 0, while a typed 0 is refused.
    // The range is tested after rounding: 32767.5 becomes 32768 and is refused.
    if (value == 0 || !FitsInt16(rounded)) {
        check.message = "No interval";
        return check;
    }
    check.interval = static_cast<int32_t>(rounded);
    check.fileExists = FileExists(fileText);
    return check;
}

std::string ProposedLogFile(const std::string& logFileName,
                            const std::filesystem::path& dataFolder) {
    if (logFileName != kDefaultLogFile || dataFolder.empty()) {
        return logFileName;
    }
    return (dataFolder / logFileName).string();
}

std::string FullLogPath(const std::string& logFileName) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(logFileName, error);
    return error ? logFileName : full.lexically_normal().string();
}

}  // namespace logging
