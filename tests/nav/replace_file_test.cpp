/*
 * Runs nav::ReplaceFile against real files in a temporary folder and compares the returned
 * failure, the bytes at the path and the names left in the folder. An empty result means the save
 * worked, so EXPECT_FALSE around a call asserts success. The callback plays the part of the saving
 * program: it fills the new file, and its result decides whether that file takes the old one's
 * place. Failures are provoked through errno, a folder that does not exist, permissions, a second
 * thread and a killed child process.
 */
#include "nav/replace_file.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;

// Leaves out the terminating zero, so the file's bytes compare equal to the text. A short write
// gives false, which the callbacks pass on as a failed save.
bool Put(std::FILE* file, const char* text) {
    return std::fwrite(text, 1, std::strlen(text), file) == std::strlen(text);
}

TEST(ReplaceFile, AWholeWriteReplacesTheOldFileAndLeavesNoNewFile) {
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    // The old text is the longer one, so writing over it in place without cutting it would leave a
    // tail and fail the comparison.
    WriteBytes(path, "old contents, longer than the new");
    EXPECT_FALSE(nav::ReplaceFile(path, ".new", [](std::FILE* file) { return Put(file, "new"); }));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "HOME.WP.new"));
}

TEST(ReplaceFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    WriteBytes(path, "old");
    // The callback writes part of the text and then reports failure with errno set by hand. That
    // stands in for a full disk and shows that the error is taken from errno as the callback left
    // it.
    auto failed = nav::ReplaceFile(path, ".new", [](std::FILE* file) {
        Put(file, "half");
        errno = ENOSPC;
        return false;
    });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->step, nav::ReplaceFailure::Step::Write);
    EXPECT_EQ(failed->error.value(), ENOSPC);
    EXPECT_EQ(failed->path.parent_path(), folder.Path());
    // The failure names the new file, not the destination, and that name goes on after ".new.".
    EXPECT_TRUE(failed->path.filename().string().starts_with("HOME.WP.new.")) << failed->path;
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_FALSE(std::filesystem::exists(failed->path));
    // Counts the folder's entries: 1 means that only HOME.WP is left, whatever the new file was
    // called.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(ReplaceFile, ANewFileThatCannotBeMadeIsACreateFailure) {
    TempFolder folder;
    // The callback would succeed, so the failure can only come from making the new file in a
    // folder that is not there.
    auto failed = nav::ReplaceFile(folder.Path() / "missing" / "HOME.WP", ".new",
                                   [](std::FILE*) { return true; });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->step, nav::ReplaceFailure::Step::Create);
    EXPECT_EQ(failed->error.value(), ENOENT);
}

// A directory iterator gives its entries in no set order. Sorting lets the tests compare whole
// lists and pick a name by index.
std::vector<std::string> FileNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A file its owner made read-only is not replaced behind its back (renaming over it needs only
// the folder's permission): refused with the system's reason, whoever runs the program.
TEST(ReplaceFile, AReadOnlyFileIsRefusedAndKept) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    WriteBytes(path, "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Stays false only if the refusal comes before the callback runs, even though the step
    // reported is Replace.
    bool written = false;
    auto failed = nav::ReplaceFile(path, ".new", [&](std::FILE* file) {
        written = true;
        return Put(file, "new");
    });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->step, nav::ReplaceFailure::Step::Replace);
    EXPECT_EQ(failed->error.value(), EACCES);
    EXPECT_EQ(failed->error.message(), "Permission denied");
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"HOME.WP"});
}

TEST(ReplaceFile, TheSavedFileKeepsItsGroup) {
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    WriteBytes(path, "old");
    // Another group than the one a new file gets: one the user is in, or any for root.
    std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
    // The call with size 0 only returned the number of groups; this one fills the list.
    getgroups(static_cast<int>(groups.size()), groups.data());
    gid_t other = getegid();
    for (gid_t group : groups) {
        if (group != getegid()) {
            other = group;
        }
    }
    // Root may give a file to a group number that no group has, so an offset from its own will do.
    if (other == getegid() && geteuid() == 0) {
        other = getegid() + 4242;
    }
    // An owner of -1 leaves the owner as it is. Without a second group the old and new files would
    // match anyway and the test would prove nothing, so it is skipped.
    if (other == getegid() || chown(path.c_str(), static_cast<uid_t>(-1), other) != 0) {
        GTEST_SKIP() << "no second group to give the file";
    }
    EXPECT_FALSE(nav::ReplaceFile(path, ".new", [](std::FILE* file) { return Put(file, "new"); }));
    struct stat saved {};
    ASSERT_EQ(stat(path.c_str(), &saved), 0);
    EXPECT_EQ(saved.st_gid, other);
    EXPECT_EQ(ReadBytes(path), "new");
}

// Two programs saving one file at the same moment each write a new file of their own: both
// saves succeed, and the file is one of the two versions whole.
TEST(ReplaceFile, TwoSavesAtOnceEachWriteTheirOwnNewFile) {
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    WriteBytes(path, "old");
    // The texts differ in letter and length, so a mixture or a cut-off file equals neither of
    // them.
    const std::string first(100000, 'a');
    const std::string second(70000, 'b');
    std::atomic<int> open{0};
    auto save = [&](const std::string& text) {
        return nav::ReplaceFile(path, ".new", [&](std::FILE* file) {
            const bool half = std::fwrite(text.data(), 1, text.size() / 2, file) == text.size() / 2;
            // Moves the first half out of the stdio buffer into the file before the other save is
            // let past the wait.
            std::fflush(file);
            ++open;
            while (open < 2) {  // both new files are open and half written
                std::this_thread::yield();
            }
            return half &&
                   std::fwrite(text.data() + text.size() / 2, 1, text.size() - text.size() / 2,
                               file) == text.size() - text.size() / 2;
        });
    };
    std::optional<nav::ReplaceFailure> a;
    std::optional<nav::ReplaceFailure> b;
    // The thread writes b, which is read only after the join.
    std::thread other([&] { b = save(second); });
    a = save(first);
    other.join();
    // The message is streamed only when the check fails, so an empty optional is not dereferenced.
    EXPECT_FALSE(a) << a->error.message();
    EXPECT_FALSE(b) << b->error.message();
    const std::string result = ReadBytes(path);
    EXPECT_TRUE(result == first || result == second) << result.size();
    EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"HOME.WP"});
}

// A program killed while saving leaves the old file whole and its new file beside it; the next
// save (or start-up, for the settings) removes that once it is old enough to be no save of
// another program still running.
TEST(ReplaceFile, AKilledSaveLeavesTheOldFileAndItsNewFileGoesLater) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    WriteBytes(path, "old");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        nav::ReplaceFile(path, ".new", [](std::FILE* file) {
            Put(file, "half of the new");
            // SIGKILL gives stdio no chance to flush, so the half must reach the file first.
            std::fflush(file);
            raise(SIGKILL);
            return true;
        });
        // Reached only if the signal did not kill the child; the parent's WIFSIGNALED check then
        // fails. _exit skips the exit handlers and destructors, which are the parent's to run.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(path), "old");
    std::vector<std::string> names = FileNames(folder.Path());
    ASSERT_EQ(names.size(), 2u);
    // "HOME.WP" is a prefix of the other name and sorts first, so index 1 is the killed save's
    // file.
    const fs::path left = folder.Path() / names[1];
    EXPECT_TRUE(names[1].starts_with("HOME.WP.new.")) << names[1];
    WriteBytes(folder.Path() / "HOME.WP.new.notours", "kept");  // not of our naming

    nav::RemoveStaleTemporaries(path, ".new");  // too fresh: perhaps another program's save
    EXPECT_TRUE(fs::exists(left));
    // Setting the file's time back two minutes spares the test the wait. The next save then clears
    // it away without a separate call to RemoveStaleTemporaries.
    fs::last_write_time(left, fs::last_write_time(left) - std::chrono::minutes(2));
    EXPECT_FALSE(nav::ReplaceFile(path, ".new", [](std::FILE* file) { return Put(file, "new"); }));
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(FileNames(folder.Path()),
              (std::vector<std::string>{"HOME.WP", "HOME.WP.new.notours"}));
}

TEST(ReplaceFile, TheSavedFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    // The two modes are 0600 and 0744. The first is narrower than what a new file commonly gets,
    // and the second has an execute bit that a plain new file lacks, so neither is likely to come
    // out right by chance.
    for (fs::perms kept : {fs::perms::owner_read | fs::perms::owner_write,
                           fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::others_read | fs::perms::owner_exec}) {
        WriteBytes(path, "old");
        fs::permissions(path, kept);
        EXPECT_FALSE(
            nav::ReplaceFile(path, ".new", [](std::FILE* file) { return Put(file, "new"); }));
        EXPECT_EQ(ReadBytes(path), "new");
        EXPECT_EQ(fs::status(path).permissions() & fs::perms::mask, kept);
    }
}

TEST(ReplaceFile, SavingThroughALinkWritesItsTarget) {
    TempFolder folder;
    const auto target = folder.Path() / "real.ini";
    const auto link = folder.Path() / "GPS.ini";
    // The link's text is relative and resolves against the link's own folder. Its target does not
    // exist yet, so the save has to create it.
    std::filesystem::create_symlink("real.ini", link);
    EXPECT_FALSE(nav::ReplaceFile(link, ".tmp", [](std::FILE* file) { return Put(file, "x"); }));
    // Renaming the new file over the link's own name would have turned the link into an ordinary
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "x");
}

}  // namespace
