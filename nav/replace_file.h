#pragma once

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

// Saving a file so that a full disk or a failed write never damages the file that was there.
namespace nav {

struct ReplaceFailure {
    enum class Step { Create, Write, Replace };
    Step step = Step::Create;
    std::filesystem::path path;  // the new file for Create and Write, the file replaced for Replace
    std::error_code error;
};

// The file a save through `path` replaces: the file a symbolic link points to rather than the
// link, followed link by link, also when that file does not exist yet (resolving a dangling link
// gives the link back). Links in a loop give `path` itself.
std::filesystem::path SaveTarget(const std::filesystem::path& path);

// Writes a new file through `write`, which returns false when a write failed (errno tells why).
// The new file is made exclusively beside the save target of `chosen`, named after it with
// `suffix`, a dot and 16 random hexadecimal digits, so that two programs saving at once each
// write their own. Only a new file that was written, flushed and closed whole is renamed over
// the target, with the target's permissions and group; on any failure the new file is removed
// and the target stays as it was. A target that is read-only (no write permission for anyone)
// or that this user may not write is refused (Step::Replace, EACCES "Permission denied"), and
// nothing is written.
std::optional<ReplaceFailure> ReplaceFile(const std::filesystem::path& chosen,
                                          std::string_view suffix,
                                          const std::function<bool(std::FILE*)>& write);

// A save that was killed leaves its new file: these are removed by the next save of the same
// target and at start-up (for the settings), once older than `olderThan`, so that a save still
// being written by another program is left alone.
inline constexpr std::chrono::seconds kStaleTemporaryAge{60};
void RemoveStaleTemporaries(const std::filesystem::path& chosen, std::string_view suffix,
                            std::chrono::seconds olderThan = kStaleTemporaryAge);

// Opens a file with an fopen mode, wide on Windows so that every file name can be opened.
std::FILE* OpenFile(const std::filesystem::path& path, const char* mode);

}  // namespace nav
