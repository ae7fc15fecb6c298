#include "app/command_line.h"

#include <cstddef>

namespace app {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// A "/" inside a word is a directory separator, and so is the leading "/" of an absolute path,
// which holds a second "/" before any colon: "/w /home/x/home.wp" is one option.
bool StartsLaterOption(std::string_view text, std::size_t slash) {
    if (slash == 0 || !IsBlank(text[slash - 1])) {
        return false;
    }
    for (std::size_t i = slash + 1; i < text.size() && !IsBlank(text[i]) && text[i] != ':'; ++i) {
        if (text[i] == '/') {
            return false;
        }
    }
    return true;
}

std::size_t NextOptionStart(std::string_view text, std::size_t after) {
    for (std::size_t i = after + 1; i < text.size(); ++i) {
        if (text[i] == '/' && StartsLaterOption(text, i)) {
            return i;
        }
    }
    return text.size();
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

void ApplyOption(std::string_view optionText, StartOptions& options) {
    if (optionText.empty()) {
        return;
    }
    std::string_view value = Trim(optionText.substr(1));
    if (!value.empty() && value.front() == ':') {
        value = Trim(value.substr(1));
    }
    switch (LowerAscii(optionText.front())) {
        case 'w':
            options.StartWaypointFile = value;
            break;
        case 'r':
            options.StartRouteFile = value;
            break;
        case 'c':
            // The chart window follows the latest "c": an empty one cancels an earlier file.
            options.StartChartFile = value;
            options.AutoChart = !value.empty();
            break;
        case 'f':
            options.StartTestFile = value;
            break;
        case 'g':
            options.AutoComm = true;
            break;
        case 't':
            options.AutoTrack = true;
            break;
        case 's':
            options.AutoSimulator = true;
            break;
        default:
            break;
    }
}

}  // namespace

StartOptions ParseCommandLine(std::string_view commandLine) {
    StartOptions options;
    const std::string_view text = Trim(commandLine);
    std::size_t start = text.find('/');
    while (start < text.size()) {
        const std::size_t next = NextOptionStart(text, start);
        ApplyOption(Trim(text.substr(start + 1, next - start - 1)), options);
        start = next;
    }
    return options;
}

}  // namespace app
