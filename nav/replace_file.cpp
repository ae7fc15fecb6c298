/*
 * Saves a file by writing the new contents beside it and renaming the result over the old one, so
 * the old contents stay in place until the rename. ReplaceFile runs the steps in order: follow
 * symbolic links, refuse a write-protected target, clear old leftovers, write the new file, copy
 * the permissions, rename. The new file lies in the target's own folder, which lets a plain rename
 * do the swap. Failures come back as the step, the path and the error code; an empty optional
 * means success.
 */
#include "nav/replace_file.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nav {
namespace fs = std::filesystem;
namespace {

struct FileCloser {
    // The result of fclose is lost here, so WriteNew closes the file itself when the outcome
    // matters.
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::error_code LastError() {
    // EIO stands in when errno was not set, so a failure never carries the code for success.
    // Callers clear errno before the operation they report on.
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// The new file takes the old one's permissions and group, so that saving does not change who
// may read it. (A group the user is not in cannot be given; the file then gets the user's.)
void KeepPermissions(const fs::path& from, const fs::path& to) {
    std::error_code ignored;
    auto status = fs::status(from, ignored);
    // On a first save there is no old file and the new one keeps the permissions it was created
    // with.
    if (!ignored && fs::exists(status)) {
        fs::permissions(to, status.permissions(), ignored);
    }
#ifndef _WIN32
    struct stat old {};
    if (::stat(from.c_str(), &old) == 0) {
        // An owner of -1 leaves the owner unchanged; only the group is set.
        [[maybe_unused]] int kept = ::chown(to.c_str(), static_cast<uid_t>(-1), old.st_gid);
    }
#endif
}

// A file its owner made read-only, or one this user may not write, is not replaced: renaming
// over it would need only the folder's permission.
std::optional<std::error_code> NotWritable(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // A target that is missing or cannot be examined is not refused here; the later steps report
    // their own errors.
    if (error || !fs::exists(status)) {
        return std::nullopt;
    }
    constexpr fs::perms kAnyWrite =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // The permission bits are checked apart from the trial opening below because a privileged user
    // can open a read-only file.
    if ((status.permissions() & kAnyWrite) == fs::perms::none) {
        return std::error_code(EACCES, std::generic_category());
    }
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(OpenFile(target, "ab"));  // writes nothing
    // Only refusals of permission count; another failure, such as too many open files, does not
    // show that the target is protected.
    if (!file && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        return LastError();
    }
    return std::nullopt;
}

std::string Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Works from the last digit, four bits at a time, and keeps leading zeros: 255 ends in "ff"
    // after fourteen zeros. IsTemporaryOf relies on the fixed length of 16.
    for (int i = 15; i >= 0; --i, value >>= 4) {
        text[static_cast<std::size_t>(i)] = kDigits[value & 15];
    }
    return text;
}

// Creates the new file under a name no other save uses: the target's name, the suffix, a dot
// and 16 random hexadecimal digits, made exclusively so that two programs saving the same file
// at once never write into one new file.
std::optional<ReplaceFailure> CreateNew(const fs::path& target, std::string_view suffix,
                                        fs::path& temporary,
                                        std::unique_ptr<std::FILE, FileCloser>& file) {
    // One generator per thread needs no lock; the clock is mixed in so that the seed does not rest
    // on random_device alone.
    static thread_local std::mt19937_64 random{
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    for (int attempt = 0;; ++attempt) {
        temporary = target;
        temporary += std::string(suffix) + "." + Hex(random());
        errno = 0;
        file.reset(OpenFile(temporary, "wbx"));
        if (file) {
            return std::nullopt;
        }
        // Only a name already taken is worth another try, and after 17 names that too is reported.
        if (errno != EEXIST || attempt == 16) {
            return ReplaceFailure{ReplaceFailure::Step::Create, temporary, LastError()};
        }
    }
}

// Writes and closes the new file; the failing step, if any.
std::optional<ReplaceFailure> WriteNew(const fs::path& target, std::string_view suffix,
                                       fs::path& temporary,
                                       const std::function<bool(std::FILE*)>& write) {
    std::unique_ptr<std::FILE, FileCloser> file;
    if (auto failed = CreateNew(target, suffix, temporary, file)) {
        return failed;
    }
    errno = 0;
    // The close is checked because buffered data can still fail to reach the file then. release()
    // hands the file over so that it is not closed twice; if writing or flushing fails first, the
    // unique_ptr closes it on return, after LastError has read errno.
    if (!write(file.get()) || std::fflush(file.get()) != 0 || std::fclose(file.release()) != 0) {
        return ReplaceFailure{ReplaceFailure::Step::Write, temporary, LastError()};
    }
    return std::nullopt;
}

}  // namespace

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    // Paths are wide strings on Windows, so the mode has to be widened as well; modes are plain
    // ASCII.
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
        // Also false for a path that does not exist, so a new file's path, or the missing end of a
        // link, is returned as the target.
        if (!fs::is_symlink(target, error)) {
            return target;
        }
        fs::path next = fs::read_symlink(target, error);
        if (error) {
            return path;
        }
        // A relative link counts from the folder that holds it: "/a/b/x" pointing to "../c" gives
        // "/a/b/../c".
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    // Links that run in a circle end here, and the path is used as it was given.
    return path;
}

bool IsTemporaryOf(const fs::path& file, const fs::path& target, std::string_view suffix) {
    const std::string name = file.filename().string();
    const std::string prefix = target.filename().string() + std::string(suffix) + ".";
    // The exact length and the lower-case hexadecimal tail keep other files that merely begin with
    // the same name from being deleted as leftovers.
    return name.size() == prefix.size() + 16 && name.starts_with(prefix) &&
           name.find_first_not_of("0123456789abcdef", prefix.size()) == std::string::npos;
}

void RemoveStaleTemporaries(const fs::path& chosen, std::string_view suffix,
                            std::chrono::seconds olderThan) {
    const fs::path target = SaveTarget(chosen);
    // A bare file name has an empty parent path, which cannot be listed, so the current folder is
    // named instead.
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& file = it->path();
        std::error_code ignored;
        // The age limit spares a new file that another program may still be writing. Errors on
        // single files are ignored, as clearing up must not stop a save.
        if (IsTemporaryOf(file, target, suffix) && it->is_regular_file(ignored) &&
            now - fs::last_write_time(file, ignored) > olderThan) {
            fs::remove(file, ignored);
        }
    }
}

std::optional<ReplaceFailure> ReplaceFile(const fs::path& chosen, std::string_view suffix,
                                          const std::function<bool(std::FILE*)>& write) {
    const fs::path target = SaveTarget(chosen);
    // Checked before anything is created, so a refused save leaves the folder as it was.
    if (std::optional<std::error_code> refused = NotWritable(target)) {
        return ReplaceFailure{ReplaceFailure::Step::Replace, target, *refused};
    }
    RemoveStaleTemporaries(target, suffix);
    fs::path temporary;
    std::error_code ignored;
    if (auto failed = WriteNew(target, suffix, temporary, write)) {
        // After a failed creation the name may belong to someone else's file, so only a file made
        // here is removed.
        if (failed->step != ReplaceFailure::Step::Create) {
            fs::remove(temporary, ignored);
        }
        return failed;
    }
    // Done before the rename, so the file does not appear under its final name with other
    // permissions first.
    KeepPermissions(target, temporary);
    std::error_code error;
    fs::rename(temporary, target, error);
    // The old file is still in place after a failed rename; only the new one is cleared away.
    if (error) {
        fs::remove(temporary, ignored);
        return ReplaceFailure{ReplaceFailure::Step::Replace, target, error};
    }
    return std::nullopt;
}

}  // namespace nav
