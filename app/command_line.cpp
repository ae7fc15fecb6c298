#include "app/command_line.h"

#include <cstddef>

#include "nav/number_text.h"

namespace app {

namespace {

// A "/" inside a word is a directory separator, and so is the leading "/" of an absolute path,
// which holds a second "/" before any colon: "/w /home/x/home.wp" is one option.
bool StartsLaterOption(std::string_view text, std::size_t slash) {
    if (slash == 0 || !nav::IsBlank(text[slash - 1])) {
        return false;
    }
    for (std::size_t i = slash + 1; i < text.size() && !nav::IsBlank(text[i]) && text[i] != ':';
         ++i) {
        if (text[i] == '/') {
            return false;
        }
    }
    return true;
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the options that name a file can hold a path; the others end at the very next "/", so
// that "/g/t" is two options.
bool TakesFile(char letter) {
    switch (LowerAscii(letter)) {
        case 'w':
        case 'r':
        case 'c':
        case 'f':
            return true;
        default:
            return false;
    }
}

// Where the value of a file option begins: after the letter, blanks, an optional colon and
// blanks again. That first word is the path, whatever it holds: "/w /home.wp" names "/home.wp".
std::size_t PathStart(std::string_view text, std::size_t letter) {
    std::size_t i = letter + 1;
    while (i < text.size() && nav::IsBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && text[i] == ':') {
        ++i;
    }
    while (i < text.size() && nav::IsBlank(text[i])) {
        ++i;
    }
    while (i < text.size() && !nav::IsBlank(text[i])) {
        ++i;
    }
    return i;
}

// `slash` is the "/" of the current option.
std::size_t NextOptionStart(std::string_view text, std::size_t slash) {
    std::size_t letter = slash + 1;
    while (letter < text.size() && nav::IsBlank(text[letter])) {
        ++letter;
    }
    const bool holdsPath = letter < text.size() && TakesFile(text[letter]);
    const std::size_t from = holdsPath ? PathStart(text, letter) : slash + 1;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '/' && (!holdsPath || StartsLaterOption(text, i))) {
            return i;
        }
    }
    return text.size();
}

void ApplyOption(std::string_view optionText, StartOptions& options) {
    if (optionText.empty()) {
        return;
    }
    std::string_view value = nav::TrimBlanks(optionText.substr(1));
    if (!value.empty() && value.front() == ':') {
        value = nav::TrimBlanks(value.substr(1));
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
    const std::string_view text = nav::TrimBlanks(commandLine);
    std::size_t start = text.find('/');
    while (start < text.size()) {
        const std::size_t next = NextOptionStart(text, start);
        ApplyOption(nav::TrimBlanks(text.substr(start + 1, next - start - 1)), options);
        start = next;
    }
    return options;
}

}  // namespace app
