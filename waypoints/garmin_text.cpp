/*
 * Reads a file whole into memory and then cuts it into normalised lines. The bytes are taken in
 * binary mode, so line endings arrive untouched and the splitter decides what ends a line. A
 * failed read stops before splitting and passes on only the error.
 */
#include "waypoints/garmin_text.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "nav/replace_file.h"

namespace waypoints {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf8Degree = "\xC2\xB0";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The line with every UTF-8 degree sign as the one byte 0xB0, at most kMaxGarminLineLength long.
std::string GarminLine(std::string_view raw) {
    std::string line;
    for (std::size_t i = 0; i < raw.size() && line.size() < kMaxGarminLineLength; ++i) {
        // Near the end substr just returns a shorter view, so a lone 0xC2 as the last byte is
        // copied as it is.
        if (raw.substr(i, kUtf8Degree.size()) == kUtf8Degree) {
            line += '\xB0';
            ++i;
        } else {
            line += raw[i];
        }
    }
    return line;
}

}  // namespace

std::vector<std::string> GarminTextLines(std::string_view bytes) {
    if (bytes.starts_with(kUtf8Bom)) {
        bytes.remove_prefix(kUtf8Bom.size());
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        lines.push_back(GarminLine(bytes.substr(start, end - start)));
        start = end + 1;
        // CR LF counts as one ending: "a\r\n\nb" gives "a", an empty line and "b".
        if (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n') {
            ++start;
        }
    }
    return lines;
}

FileBytes ReadFileBytes(const std::filesystem::path& path) {
    FileBytes result;
    // Zeroed so that a stale value from an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(nav::OpenFile(path, "rb"));
    if (!file) {
        result.Error = FileErrorFromErrno(errno != 0 ? errno : ENOENT);
        return result;
    }
    char buffer[1 << 16];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        result.Bytes.append(buffer, got);
    }
    if (std::ferror(file.get())) {
        result.Error = FileErrorFromErrno(errno != 0 ? errno : EIO);
        // Half a file is withheld, so bytes and an error never come back together.
        result.Bytes.clear();
    }
    return result;
}

GarminTextFile ReadGarminTextFile(const std::filesystem::path& path) {
    FileBytes file = ReadFileBytes(path);
    GarminTextFile result;
    result.Error = file.Error;
    if (!file.Error) {
        result.Lines = GarminTextLines(file.Bytes);
    }
    return result;
}

}  // namespace waypoints
