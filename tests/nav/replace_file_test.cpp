/*
 * Checks that a file is replaced as a whole or left as it was. ReplaceFile gives its callback a
 * new file, named by adding the suffix to the path, and the old contents survive when the callback
 * returns false. An empty result means success; otherwise it holds the step that failed, the
 * system error and the path concerned.
 */
#include "nav/replace_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "tests/settings/temp_folder.h"

namespace {

using settings_test::ReadBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;

// With an item size of 1, fwrite returns the number of bytes written, so a short write shows as a
// smaller count.
bool Put(std::FILE* file, const char* text) {
    return std::fwrite(text, 1, std::strlen(text), file) == std::strlen(text);
}

TEST(ReplaceFile, AWholeWriteReplacesTheOldFileAndLeavesNoNewFile) {
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    WriteBytes(path, "old contents, longer than the new");
    EXPECT_FALSE(nav::ReplaceFile(path, ".new", [](std::FILE* file) { return Put(file, "new"); }));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "HOME.WP.new"));
}

TEST(ReplaceFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    WriteBytes(path, "old");
    auto failed = nav::ReplaceFile(path, ".new", [](std::FILE* file) {
        // Half the data is already in the new file when the callback gives up, so that file has to
        // be removed as well. The reported error is the errno value the callback leaves behind.
        Put(file, "half");
        errno = ENOSPC;
        return false;
    });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->step, nav::ReplaceFailure::Step::Write);
    EXPECT_EQ(failed->error.value(), ENOSPC);
    EXPECT_EQ(failed->path, folder.Path() / "HOME.WP.new");
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "HOME.WP.new"));
}

TEST(ReplaceFile, ANewFileThatCannotBeMadeIsACreateFailure) {
    TempFolder folder;
    // The callback would report success, so the failure can only come from making the file in a
    // folder that does not exist.
    auto failed = nav::ReplaceFile(folder.Path() / "missing" / "HOME.WP", ".new",
                                   [](std::FILE*) { return true; });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->step, nav::ReplaceFailure::Step::Create);
    EXPECT_EQ(failed->error.value(), ENOENT);
}

TEST(ReplaceFile, TheSavedFileKeepsItsPermissions) {
    namespace fs = std::filesystem;
    TempFolder folder;
    const auto path = folder.Path() / "HOME.WP";
    // Two different modes are tried because a new file made with default permissions could not
    // match both.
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
    // The relative target is resolved from the link's own folder. It does not exist yet, so the
    // save has to create it through a dangling link.
    std::filesystem::create_symlink("real.ini", link);
    EXPECT_FALSE(nav::ReplaceFile(link, ".tmp", [](std::FILE* file) { return Put(file, "x"); }));
    // Renaming a new file onto the link's own path would have turned the link into a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "x");
}

}  // namespace
