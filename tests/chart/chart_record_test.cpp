/*
 * Checks a chart record in memory, as bytes and as a file on disk. The byte-level tests start from
 * one record, Linear(), and the same record written out by hand, LinearBytes(), so the encoder and
 * the decoder are each held to a fixed layout and not just to each other. Small helpers patch
 * those bytes at known offsets to spoil one thing at a time. The file tests work in temporary
 * directories and expect all or nothing: a write that fails keeps the old file, and a load that
 * fails keeps the current chart.
 */
#include "chart/chart_record.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "tests/waypoints/temp_dir.h"

namespace {

using chart::ChartRecord;

using Bytes = std::vector<unsigned char>;

// Copies by iterator, so zero bytes inside the text are kept, and a char such as 0xC0 arrives as
// 192 even where char is signed.
Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// Each number here is exact in binary floating point, so records can be compared with == after a
// round trip. The negative scale makes the chart a linear one.
ChartRecord Linear() {
    ChartRecord record;
    record.SetDescription("Bay");
    record.RefLat = 52.5f;
    record.RefLon = -4.25f;
    record.RefX = 160.0f;
    record.RefY = 1.0f;
    record.Scale = -2.5f;
    record.BitmapPath = "C:\\CHARTS\\BAY.BMP";
    return record;
}

// The bytes of Linear() written out by hand: 25 description bytes, five little-endian singles
// (52.5 = 0x42520000, -4.25 = 0xC0880000, 160 = 0x43200000, 1 = 0x3F800000, -2.5 = 0xC0200000),
// the length 17 and the path.
std::string LinearBytes() {
    // The fields start at offsets 0 (description), 25, 29, 33, 37 and 41 (the singles), 45 (path
    // length) and 47 (path). The tests below rely on these numbers when they patch or cut the
    // bytes.
    std::string bytes = "Bay" + std::string(22, ' ');
    // The explicit length is needed because the string would otherwise end at the first zero byte,
    // which here would leave it empty.
    bytes += std::string("\x00\x00\x52\x42", 4);
    bytes += std::string("\x00\x00\x88\xC0", 4);
    bytes += std::string("\x00\x00\x20\x43", 4);
    bytes += std::string("\x00\x00\x80\x3F", 4);
    bytes += std::string("\x00\x00\x20\xC0", 4);
    bytes += std::string("\x11\x00", 2);
    bytes += "C:\\CHARTS\\BAY.BMP";
    return bytes;
}

TEST(ChartRecord, EncodesTheFileLayoutByteForByte) {
    auto bytes = chart::EncodeChart(Linear());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, ToBytes(LinearBytes()));
    // The fixed part is 25 + 5 * 4 + 2 = 47 bytes, and the path adds 17.
    EXPECT_EQ(bytes->size(), 47u + 17u);
}

// The stored length alone decides where the path ends, so 40 further zero bytes must neither
// lengthen it nor cause a refusal.
TEST(ChartRecord, DecodesWhatItEncodesAndIgnoresBytesAfterThePath) {
    auto decoded = chart::DecodeChart(ToBytes(LinearBytes() + std::string(40, '\0')));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, Linear());
    EXPECT_FALSE(decoded->IsMercator());
}

TEST(ChartRecord, TextsAreWindows1252InTheFileAndUtf8InMemory) {
    ChartRecord record = Linear();
    record.SetDescription("Baie de Saint-Brieuc, côte nord");  // cut to 25
    record.BitmapPath = "/kaarten/Vlieland–Terschelling.bmp";  // an en dash: 0x96
    auto bytes = chart::EncodeChart(record);
    ASSERT_TRUE(bytes);
    // The cut counts characters as stored in the file, one byte each: the "t" is the 25th. Counted
    // in UTF-8, where "ô" takes two bytes, the cut would fall before it.
    EXPECT_EQ(std::string(bytes->begin(), bytes->begin() + 25), "Baie de Saint-Brieuc, c\xF4t");
    EXPECT_EQ(std::string(bytes->begin() + 47, bytes->end()),
              "/kaarten/Vlieland\x96Terschelling.bmp");
    auto decoded = chart::DecodeChart(*bytes);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->DescriptionText(), "Baie de Saint-Brieuc, côt");
    EXPECT_EQ(decoded->BitmapPath, record.BitmapPath);
    EXPECT_EQ(Linear().TrimmedDescription(), "Bay");
}

struct Refusal {
    const char* what;
    std::string bytes;
};

// Overwrites four bytes in place, so the length and the path stay sound and only the chosen field
// can cause a refusal. The value is copied in the machine's own byte order, which matches the file
// on a little-endian machine.
std::string WithSingle(std::size_t offset, float value) {
    std::string bytes = LinearBytes();
    unsigned char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.replace(offset, 4, reinterpret_cast<const char*>(raw), 4);
    return bytes;
}

// Takes the stated length and the number of path bytes present separately, so that the two can
// disagree. The length goes in low byte first: 273 becomes 0x11 0x01. It must fit in 16 bits.
std::string WithPathLength(std::size_t n, std::size_t pathBytes) {
    std::string bytes = LinearBytes().substr(0, 45);
    bytes += static_cast<char>(n & 0xFF);
    bytes += static_cast<char>(n >> 8);
    return bytes + std::string(pathBytes, 'p');
}

TEST(ChartRecord, RefusesUnsoundFiles) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The cuts at 46 and 47 + 16 bytes are each one byte short. The path of 82 is present in full,
    // so only the limit can refuse it. A decoder that read just the low byte of 256 + 17 would see
    // 17, find 17 bytes and accept the file. Minus zero has other bytes than zero but compares
    // equal to it.
    const std::vector<Refusal> cases{
        {"empty", ""},
        {"header cut short", LinearBytes().substr(0, 46)},
        {"path cut short", LinearBytes().substr(0, 47 + 16)},
        {"path of 82", WithPathLength(82, 82)},
        {"path of 65535", WithPathLength(65535, 100)},
        {"path of 256 + 17, 17 bytes there", WithPathLength(256 + 17, 17)},
        {"RefLat NaN", WithSingle(25, nan)},
        {"RefLon infinite", WithSingle(29, -inf)},
        {"RefX NaN", WithSingle(33, nan)},
        {"RefY infinite", WithSingle(37, inf)},
        {"Scale NaN", WithSingle(41, nan)},
        {"RefLat 90", WithSingle(25, 90.0f)},
        {"RefLat -90", WithSingle(25, -90.0f)},
        {"Scale 0", WithSingle(41, 0.0f)},
        {"Scale -0", WithSingle(41, -0.0f)},
    };
    for (const Refusal& c : cases) {
        EXPECT_FALSE(chart::DecodeChart(ToBytes(c.bytes))) << c.what;
    }
}

// The counterpart of the refusals: a latitude just short of the pole, the longest path of 81
// bytes, and a file that ends right after a path length of 0. The latitude is compared exactly
// because its four bytes pass through unchanged.
TEST(ChartRecord, TakesTheLimitsThatAreStillSound) {
    auto nearPole = chart::DecodeChart(ToBytes(WithSingle(25, -89.99f)));
    ASSERT_TRUE(nearPole);
    EXPECT_EQ(nearPole->RefLat, -89.99f);
    auto longest = chart::DecodeChart(ToBytes(WithPathLength(81, 81)));
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->BitmapPath, std::string(81, 'p'));
    auto noPath = chart::DecodeChart(ToBytes(WithPathLength(0, 0)));
    ASSERT_TRUE(noPath);
    EXPECT_EQ(noPath->BitmapPath, "");
}

TEST(ChartRecord, PathFaultRefusesWhatTheRecordCannotHold) {
    EXPECT_FALSE(chart::PathFault(std::string(81, 'a')));
    // The limit of 81 counts bytes in the file and not in memory: 80 letters and one "é" are 82
    // bytes in UTF-8 but 81 in Windows-1252. A second "é" makes 82 and is refused.
    EXPECT_FALSE(chart::PathFault(std::string(80, 'a') + "é"));  // one byte in Windows-1252
    EXPECT_TRUE(chart::PathFault(std::string(82, 'a')));
    EXPECT_TRUE(chart::PathFault(std::string(80, 'a') + "éé"));
    EXPECT_TRUE(chart::PathFault("/kaarten/東京.bmp"));
    // The byte 0xFF cannot occur in UTF-8, so this text cannot be converted at all.
    EXPECT_TRUE(chart::PathFault("bad\xFFutf8"));
    ChartRecord record = Linear();
    record.BitmapPath = std::string(82, 'a');
    EXPECT_FALSE(chart::EncodeChart(record));
}

TEST(ChartFile, WritesAndReadsBack) {
    TempDir dir;
    // The writer returns an error or nothing, so false means that it succeeded.
    ASSERT_FALSE(chart::WriteChartFile(dir / "BAY.CHT", Linear()));
    EXPECT_EQ(ReadBytes(dir / "BAY.CHT"), LinearBytes());
    chart::ChartFileContents contents = chart::ReadChartFile(dir / "BAY.CHT");
    EXPECT_FALSE(contents.Error);
    ASSERT_TRUE(contents.Record);
    EXPECT_EQ(*contents.Record, Linear());
}

TEST(ChartFile, ARecordWithAnUnstorablePathWritesNothing) {
    TempDir dir;
    // The earlier content shows that the path is refused before the existing file is touched.
    WriteBytes(dir / "BAY.CHT", "old");
    ChartRecord record = Linear();
    record.BitmapPath = "/東京.bmp";
    auto error = chart::WriteChartFile(dir / "BAY.CHT", record);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Text, "The bitmap path holds characters that a chart file cannot store");
    EXPECT_EQ(ReadBytes(dir / "BAY.CHT"), "old");
}

// Saving applies the same rules as loading, with the same texts, so that a saved chart can be
// opened again. All three attempts use one name, and no file may exist under it afterwards.
TEST(ChartFile, ARecordThatLoadingWouldRefuseIsNotWritten) {
    TempDir dir;
    ChartRecord flat = Linear();
    flat.Scale = 0.0f;
    ChartRecord pole = Linear();
    pole.RefLat = -90.0f;
    ChartRecord lost = Linear();
    lost.RefY = std::numeric_limits<float>::infinity();
    EXPECT_EQ(chart::WriteChartFile(dir / "a.CHT", flat)->Text, "Scale must not be 0");
    EXPECT_EQ(chart::WriteChartFile(dir / "a.CHT", pole)->Text,
              "RefLat must be less than 90 degrees in size");
    EXPECT_EQ(chart::WriteChartFile(dir / "a.CHT", lost)->Text, "RefY is not a finite number");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.CHT"));
}

TEST(ChartFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    TempDir dir;
    // A name so long that the new file's, which adds to it, cannot be made.
    const std::string bay = std::string(240, 'B') + ".CHT";
    // The name has 244 characters, which fits the usual limit of 255 for a file name, so the old
    // file itself can be made.
    WriteBytes(dir / bay, LinearBytes());
    // The record differs from the old file's, so a write that went through would show in the bytes
    // compared at the end.
    ChartRecord record = Linear();
    record.BitmapPath = "other.bmp";
    auto error = chart::WriteChartFile(dir / bay, record);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Number, ENAMETOOLONG);
    EXPECT_EQ(error->Text, "File name too long");
    EXPECT_EQ(ReadBytes(dir / bay), LinearBytes());
}

// "File not found" is for a file that cannot be read; one that was read but is no sound chart
// says so, and why.
TEST(ChartFile, LoadChangesNothingUnlessTheFileIsSound) {
    TempDir dir;
    WriteBytes(dir / "good.CHT", LinearBytes());
    std::string longPath = LinearBytes();
    // Changes the low byte of the stored length from 17 to 82 and leaves the path at 17 bytes. The
    // file is then both over the limit and too short, and the expected reason shows that the limit
    // is checked first.
    longPath[45] = 82;
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        std::string reason;
    };
    const std::vector<Case> cases{
        {"zero.CHT", WithSingle(41, 0.0f), "Scale must not be 0"},
        {"nan.CHT", WithSingle(25, NAN), "RefLat is not a finite number"},
        {"inf.CHT", WithSingle(37, INFINITY), "RefY is not a finite number"},
        {"pole.CHT", WithSingle(25, 90.0f), "RefLat must be less than 90 degrees in size"},
        {"short.CHT", LinearBytes().substr(0, 30),
         "it holds 30 bytes, fewer than the 47 of a "
         "chart record"},
        {"long.CHT", longPath, "its picture path is said to be 82 bytes long, more than 81"},
        {"cut.CHT", LinearBytes().substr(0, 50), "it ends within its picture path"},
        {"missing.CHT", "", ""},
    };
    // Starts from a chart with values of its own, so that clearing it on failure would be noticed
    // just as much as overwriting it.
    chart::CurrentChart current;
    current.Record.BitmapPath = "shown.bmp";
    current.FilePath = "shown.CHT";
    const chart::CurrentChart before = current;
    std::vector<std::string> messages;
    // The sink is handed a view, so the text is copied into a string that outlives the call.
    auto sink = [&](std::string_view m) { messages.emplace_back(m); };

    for (const Case& c : cases) {
        if (!c.bytes.empty()) {
            WriteBytes(dir / c.name, c.bytes);
        }
        messages.clear();
        EXPECT_FALSE(chart::LoadChartFile(current, dir / c.name, sink)) << c.name;
        const std::string expected =
            c.bytes.empty() ? "File not found"
                            : (dir / c.name).string() + " is not a chart file: " + c.reason;
        // Comparing the whole list also catches a second message for the same failure.
        EXPECT_EQ(messages, std::vector<std::string>{expected}) << c.name;
        EXPECT_EQ(current.Record, before.Record) << c.name;
        EXPECT_EQ(current.FilePath, before.FilePath) << c.name;
    }
    // The same chart object now takes a sound file, so the refusals before it came from the files.
    // Success reports nothing.
    messages.clear();
    EXPECT_TRUE(chart::LoadChartFile(current, dir / "good.CHT", sink));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(current.Record, Linear());
    EXPECT_EQ(current.FilePath, dir / "good.CHT");
}

TEST(ChartFile, ThePictureIsLookedForBesideTheChartFile) {
    struct Case {
        std::filesystem::path chartFile;
        std::string bitmapPath;
        std::filesystem::path expected;
    };
    // Only the file name of the stored path is used, split at "/" or "\", since a path saved on
    // Windows must also work where "\" is no separator. It is joined to the chart file's
    // directory; a chart file without one gives the bare name.
    const std::vector<Case> cases{
        {"/home/ann/charts/BAY.CHT", "C:\\CHARTS\\BAY.BMP", "/home/ann/charts/BAY.BMP"},
        {"/home/ann/charts/BAY.CHT", "/old/place/bay.png", "/home/ann/charts/bay.png"},
        {"/home/ann/charts/BAY.CHT", "BAY.BMP", "/home/ann/charts/BAY.BMP"},
        {"BAY.CHT", "D:\\maps\\BAY.BMP", "BAY.BMP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::PicturePath(c.chartFile, c.bitmapPath), c.expected) << c.bitmapPath;
    }
}

TEST(ChartFile, AnUnreadablePictureIsNamedInTheMessage) {
    EXPECT_EQ(chart::LoadingFailedText("/home/ann/charts/côte.png"),
              "Loading /home/ann/charts/côte.png failed");
}

TEST(ChartFile, ProposedNameChangesOnlyTheExtensionOfTheFileName) {
    struct Case {
        const char* picture;
        const char* proposed;
    };
    // A dot counts only after the last separator of either kind; otherwise "C:\Charts.2024\BAY"
    // would turn into "C:\Charts.CHT". Of several dots in the name the last one counts, a trailing
    // dot is replaced, and an empty name gives the extension alone.
    const std::vector<Case> cases{
        {"C:\\CHARTS\\BAY.BMP", "C:\\CHARTS\\BAY.CHT"},
        {"C:\\Charts.2024\\BAY.BMP", "C:\\Charts.2024\\BAY.CHT"},
        {"C:\\Charts.2024\\BAY", "C:\\Charts.2024\\BAY.CHT"},
        {"/home/ann/maps.d/bay.north.png", "/home/ann/maps.d/bay.north.CHT"},
        {"BAY", "BAY.CHT"},
        {"bay.", "bay.CHT"},
        {"", ".CHT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::ProposedChartName(c.picture), c.proposed) << c.picture;
    }
}

}  // namespace
