/*
 * Checks the ini text class at three levels: looking up values, editing the text in place, and
 * loading and saving it on disk. Edits are compared with the whole resulting text, so an
 * unintended change to a comment, blank line, spelling or line end makes a test fail. The disk
 * tests work in a temporary folder and also cover saves that fail, which must leave the old file
 * as it was. Those that depend on permissions or symbolic links are built only outside Windows.
 */
#include "settings/ini_file.h"

#include "tests/settings/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

using settings::IniFile;
using settings_test::ReadBytes;
using settings_test::TempFolder;
using settings_test::WriteBytes;

// Holds the awkward cases together: a key above the first section, blanks around a name and value,
// a commented-out key, and a second [comm] section that repeats Port and adds Extra.
const char* const kHandWritten =
    "; written by hand\n"
    "Stray=1\n"
    "[Comm]\n"
    "  Port = 2 \n"
    "ParityBits=2\n"
    ";Buffer=10\n"
    "\n"
    "[Other]\n"
    "Keep=this one\n"
    "[comm]\n"
    "Port=3\n"
    "Extra=x\n";

TEST(IniFileRead, MatchesNamesWithoutCaseAndSkipsComments) {
    IniFile ini(kHandWritten);
    // An empty optional means the key was not found, which is different from a key whose value is
    // empty.
    struct Case {
        const char* section;
        const char* key;
        std::optional<std::string> value;
    };
    const std::vector<Case> cases{
        {"COMM", "port", "2"},             // blanks around name and value dropped, first one wins
        {"Comm", "Paritybits", "2"},       //
        {"comm", "Extra", "x"},            // a repeated section is still searched
        {"Other", "KEEP", "this one"},     //
        {"Comm", "Buffer", std::nullopt},  // commented out
        {"Comm", "Stray", std::nullopt},   // above every section
        {"Other", "Port", std::nullopt},   //
        {"Missing", "Port", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.Read(c.section, c.key), c.value) << c.section << "/" << c.key;
    }
}

TEST(IniFileWrite, ReplacesInPlaceAndKeepsEverythingElse) {
    IniFile ini(kHandWritten);
    // Only the first Port changes, from "  Port = 2 " to "  Port = 1": the indent, the file's
    // spelling and the blanks around the equals sign stay, while the blank after the old value
    // goes. Port=3 in the repeated section is untouched.
    ini.Write("COMM", "PORT", "1");
    ini.Write("comm", "Paritybits", "");
    ini.Write("Other", "Keep", "that one");
    EXPECT_EQ(ini.Text(),
              "; written by hand\n"
              "Stray=1\n"
              "[Comm]\n"
              "  Port = 1\n"
              "ParityBits=\n"
              ";Buffer=10\n"
              "\n"
              "[Other]\n"
              "Keep=that one\n"
              "[comm]\n"
              "Port=3\n"
              "Extra=x\n");
    // The key is still present with nothing after the equals sign, so the result is an empty
    // string and not a missing value.
    EXPECT_EQ(ini.Read("Comm", "ParityBits"), "");
}

TEST(IniFileWrite, AddsKeysAfterTheLastKeyOfTheirSectionAndSectionsAtTheEnd) {
    IniFile ini(kHandWritten);
    // The commented-out Buffer does not count as an entry, so a new line is added. It goes after
    // ParityBits, the last key of the first [Comm], and not into the later [comm].
    ini.Write("COMM", "Buffer", "1024");
    ini.Write("Units", "Type", "Nm");
    // The section made by the previous write is found again, so no second [Units] header appears.
    ini.Write("Units", "Conv", "1");
    EXPECT_EQ(ini.Text(),
              "; written by hand\n"
              "Stray=1\n"
              "[Comm]\n"
              "  Port = 2 \n"
              "ParityBits=2\n"
              "Buffer=1024\n"
              ";Buffer=10\n"
              "\n"
              "[Other]\n"
              "Keep=this one\n"
              "[comm]\n"
              "Port=3\n"
              "Extra=x\n"
              "[Units]\n"
              "Type=Nm\n"
              "Conv=1\n");
}

TEST(IniFileWrite, KeepsAValueOnItsLine) {
    IniFile ini;
    // Each carriage return and line feed becomes one blank, which is why two blanks stand before
    // Port. Left as they were, the breaks would start a new section in the file.
    ini.Write("Comm", "Baudrate", "4800\n[Evil]\r\nPort=9");
    EXPECT_EQ(ini.Text(), "[Comm]\nBaudrate=4800 [Evil]  Port=9\n");
    EXPECT_EQ(ini.Read("Evil", "Port"), std::nullopt);
}

TEST(IniFileText, KeepsWindowsLineEndsAndAByteOrderMark) {
    // The byte order mark stands directly before the first header, so the lookup works only if the
    // mark is not taken as part of that line. Added lines use the line end the text already has.
    IniFile ini("\xEF\xBB\xBF[VOYAGO]\r\nFirstTime=-1\r\n");
    EXPECT_EQ(ini.Read("voyago", "firsttime"), "-1");
    ini.Write("VOYAGO", "FirstTime", "0");
    ini.Write("Track", "Interval", "60");
    EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[VOYAGO]\r\nFirstTime=0\r\n[Track]\r\nInterval=60\r\n");
}

TEST(IniFileText, EndsTheLastLine) {
    // A last line without a line end gets one, but empty text stays empty and gains no blank line.
    EXPECT_EQ(IniFile("[A]\nx=1").Text(), "[A]\nx=1\n");
    EXPECT_EQ(IniFile("").Text(), "");
}

TEST(IniFileFile, SavesAndLoadsTheSameBytes) {
    TempFolder folder;
    auto path = folder.Path() / "GPS.ini";
    IniFile ini(kHandWritten);
    ASSERT_TRUE(ini.Save(path)) << ini.Save(path).error;
    EXPECT_EQ(ReadBytes(path), kHandWritten);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "GPS.ini.tmp"));

    IniFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.Text(), kHandWritten);
}

TEST(IniFileFile, MissingFileLoadsEmpty) {
    TempFolder folder;
    // The content set beforehand shows that loading a missing file empties the object as well as
    // reporting success.
    IniFile ini("[A]\nx=1\n");
    auto result = ini.Load(folder.Path() / "absent.ini");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(ini.Text(), "");
}

TEST(IniFileFile, FailedSaveReportsAndLeavesTheOldFile) {
    TempFolder folder;
    // A name so long that the new file's, which adds to it, cannot be made, whoever runs the
    // test.
    auto path = folder.Path() / (std::string(245, 'g') + ".ini");
    WriteBytes(path, "[VOYAGO]\nFirstTime=0\n");

    // The target's name has 245 + 4 = 249 characters, which fits the usual limit of 255. The new
    // file's name adds ".tmp." and a further ending, which takes it past the limit.
    auto result = IniFile("[VOYAGO]\nFirstTime=-1\n").Save(path);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("g.ini.tmp."), std::string::npos) << result.error;
    EXPECT_NE(result.errorNumber, 0);
    EXPECT_EQ(ReadBytes(path), "[VOYAGO]\nFirstTime=0\n");
}

#ifndef _WIN32
TEST(IniFileFile, SaveIntoReadOnlyFolderFails) {
    // Permission bits do not stop the superuser, so the save would succeed and the test would fail
    // for no good reason.
    if (geteuid() == 0) {
        GTEST_SKIP() << "the superuser may write anywhere";
    }
    TempFolder folder;
    auto path = folder.Path() / "GPS.ini";
    WriteBytes(path, "[VOYAGO]\nFirstTime=0\n");
    // The old file must be written before this, because nothing can be created in the folder
    // afterwards. The file itself stays writable, so the failure expected below comes from making
    // a new file beside it.
    std::filesystem::permissions(
        folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

    auto result = IniFile("[VOYAGO]\nFirstTime=-1\n").Save(path);
    EXPECT_FALSE(result.ok);
    // The first letter is left out so that the match works with either a capital or a small one.
    EXPECT_NE(result.error.find("ermission"), std::string::npos) << result.error;
    EXPECT_EQ(ReadBytes(path), "[VOYAGO]\nFirstTime=0\n");
}

TEST(IniFileFile, SaveReplacesTheTargetOfALink) {
    TempFolder folder;
    auto real = folder.Path() / "real.ini";
    auto link = folder.Path() / "GPS.ini";
    WriteBytes(real, "[A]\nx=1\n");
    std::filesystem::create_symlink(real, link);

    // Renaming a new file onto the link's own path would replace the link, so the save has to work
    // on the file it points to.
    ASSERT_TRUE(IniFile("[A]\nx=2\n").Save(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\nx=2\n");
}

// A link set up before its file exists (a settings file kept with other configuration files)
// must stay a link when the first save creates the file.
TEST(IniFileFile, SaveCreatesTheMissingTargetOfALink) {
    TempFolder folder;
    auto real = folder.Path() / "real.ini";
    auto link = folder.Path() / "GPS.ini";
    std::filesystem::create_symlink(real, link);

    ASSERT_TRUE(IniFile("[A]\nx=2\n").Save(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "[A]\nx=2\n");
}
#endif

}  // namespace
