/*
 * Saves a file by writing a complete new one beside it and renaming that over the old one.
 * ReplaceFile runs the steps in order: SaveTarget resolves links, WriteNew creates, flushes and
 * closes the new file, KeepPermissions copies the mode, and the rename comes last. Each failure is
 * returned as the step, the path and the error.
 */
#include "nav/replace_file.h"

#include <cerrno>
#include <memory>
#include <string>

namespace nav {
namespace fs = std::filesystem;
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::error_code LastError() {
    // The callers set errno to 0 beforehand, so 0 here means that the failing call gave no reason,
    // and EIO stands in.
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// The new file takes the old one's permissions, so that saving does not change who may read it.
void KeepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ignored;
    auto status = fs::status(from, ignored);
    // On a first save there is no old file, and the new one keeps the permissions it was created
    // with.
    if (!ignored && fs::exists(status)) {
        fs::permissions(to, status.permissions(), ignored);
    }
}

// Writes and closes the new file; the failing step, if any.
std::optional<ReplaceFailure> WriteNew(const fs::path& temporary,
                                       const std::function<bool(std::FILE*)>& write) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(temporary, "wb"));
    if (!file) {
        return ReplaceFailure{ReplaceFailure::Step::Create, temporary, LastError()};
    }
    errno = 0;
    // release() gives up ownership before fclose, because a stream may not be closed twice even
    // when closing fails. If write or fflush fails, the unique_ptr closes the file on return,
    // before ReplaceFile removes it.
    if (!write(file.get()) || std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0) {
        return ReplaceFailure{ReplaceFailure::Step::Write, temporary, LastError()};
    }
    return std::nullopt;
}

}  // namespace

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

fs::path SaveTarget(const fs::path& path) {
    constexpr int kMostLinks = 40;
    std::error_code error;
    fs::path target = path;
    for (int links = 0; links < kMostLinks; ++links) {
        if (!fs::is_symlink(target, error)) {
            return target;
        }
        fs::path next = fs::read_symlink(target, error);
        if (error) {
            return path;
        }
        // A relative link counts from the directory that holds the link, not from the working
        // directory.
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    return path;
}

std::optional<ReplaceFailure> ReplaceFile(const fs::path& chosen, std::string_view suffix,
                                          const std::function<bool(std::FILE*)>& write) {
    const fs::path target = SaveTarget(chosen);
    fs::path temporary = target;
    temporary += std::string(suffix);
    std::error_code ignored;
    if (auto failed = WriteNew(temporary, write)) {
        fs::remove(temporary, ignored);
        return failed;
    }
    KeepPermissions(target, temporary);
    std::error_code error;
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, ignored);
        return ReplaceFailure{ReplaceFailure::Step::Replace, target, error};
    }
    return std::nullopt;
}

}  // namespace nav
