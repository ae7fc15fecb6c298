/*
 * Checks what is decided before a position log starts: whether the name and interval are usable,
 * whether something already exists at the name, and which path to propose. A refused start carries
 * a message and an interval of 0; an accepted one has an empty message. The file tests work in a
 * temporary directory.
 */
#include "log/log_start.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "tests/waypoints/temp_dir.h"

namespace {

using logging::CheckStart;

TEST(LogStart, TheFileNameIsCheckedBeforeTheInterval) {
    EXPECT_EQ(CheckStart("", "").message, "No filename");
    EXPECT_EQ(CheckStart("", "30").message, "No filename");
}

TEST(LogStart, TheIntervalIsItsLeadingNumberRoundedAndMustFitSixteenBits) {
    struct Case {
        const char* text;
        const char* message;
        int32_t interval;
    };
    // Zero is refused before rounding, the 16-bit range after parsing. So "0.4" is accepted and
    // becomes 0, while "0" and "0.0" are refused. Text after the number is ignored, but there must
    // be a number in front.
    const std::vector<Case> cases{
        {"30", "", 30},
        {"10abc", "", 10},
        {"  7", "", 7},
        {"1.6", "", 2},
        {"2.5", "", 2},  // half to even
        {"0.4", "", 0},  // accepted: an entry every tick
        {"-3", "", -3},
        {"32767", "", 32767},
        {"-32768", "", -32768},
        {"", "No interval", 0},
        {"abc", "No interval", 0},
        {"0", "No interval", 0},
        {"0.0", "No interval", 0},
        {"32768", "No interval", 0},
        {"-32769", "No interval", 0},
        {"100000", "No interval", 0},
        {"1e999", "No interval", 0},
    };
    for (const Case& c : cases) {
        logging::StartCheck check = CheckStart("gps.log", c.text);
        EXPECT_EQ(check.message, c.message) << c.text;
        EXPECT_EQ(check.interval, c.interval) << c.text;
    }
}

TEST(LogStart, AnythingAtTheNameExistsEvenWhenItCannotBeRead) {
    TempDir dir;
    std::string present = (dir / "present.log").string();
    WriteBytes(present, "old\r\n");
    EXPECT_TRUE(CheckStart(present, "30").fileExists);
    // Without permissions the file can't be opened by an ordinary user, but its directory entry
    // can still be looked up, and that is what must count as existing.
    ASSERT_EQ(chmod(present.c_str(), 0), 0);
    EXPECT_TRUE(CheckStart(present, "30").fileExists);
    // A link to a file not yet made cannot be read, yet appending would write through it.
    std::filesystem::create_symlink(dir / "target.log", dir / "link.log");
    EXPECT_TRUE(CheckStart((dir / "link.log").string(), "30").fileExists);
    EXPECT_FALSE(CheckStart((dir / "new.log").string(), "30").fileExists);
    EXPECT_FALSE(CheckStart((dir / "new.log").string(), "0").fileExists);  // refused first
}

}  // namespace

TEST(LogStart, TheDefaultNameIsProposedInTheDataFolder) {
    struct Case {
        std::string name;
        std::filesystem::path dataFolder;
        std::string proposed;
    };
    // The folder is put in front only for the plain name "gps.log", and only when a folder is
    // given. Another name or a full path is proposed unchanged.
    const std::vector<Case> cases{
        {"gps.log", "/home/ann/.config/GPS", "/home/ann/.config/GPS/gps.log"},
        {"trip.log", "/home/ann/.config/GPS", "trip.log"},
        {"/media/usb/gps.log", "/home/ann/.config/GPS", "/media/usb/gps.log"},
        {"gps.log", "", "gps.log"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logging::ProposedLogFile(c.name, c.dataFolder), c.proposed) << c.name;
    }
    // The ".." is resolved in the text of the path, so /tmp/a need not exist. A relative name is
    // completed from the current directory.
    EXPECT_EQ(logging::FullLogPath("/tmp/a/../b.log"), "/tmp/b.log");
    EXPECT_EQ(logging::FullLogPath("b.log"),
              (std::filesystem::current_path() / "b.log").lexically_normal().string());
}
