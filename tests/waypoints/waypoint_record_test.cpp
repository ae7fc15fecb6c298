/*
 * Checks the 34-byte disk form of a waypoint: one flag byte, 25 name bytes in Windows-1252 and two
 * little-endian floats for latitude and longitude. MakeWaypoint converts and pads a typed name,
 * EncodeRecord gives the bytes, and DecodeRecord must bring any bytes back unchanged, even those
 * that are no proper text or number.
 */
#include "waypoints/waypoint_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using waypoints::DecodeRecord;
using waypoints::EncodeRecord;
using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

// Built from iterators so that zero bytes inside the floats do not end the string.
std::string Bytes(const WaypointRecord& record) {
    waypoints::RecordBytes bytes = EncodeRecord(record);
    return {bytes.begin(), bytes.end()};
}

struct NameCase {
    std::string typed;    // UTF-8
    std::string onDisk;   // the 25 name bytes, Windows-1252
    std::string shown;    // NameText, UTF-8 with padding
    std::string trimmed;  // TrimmedName
};

TEST(WaypointRecord, NameBytesOnDisk) {
    // The name is cut or padded to 25 bytes after conversion, so æ and the euro sign count as one
    // each: "Kræmmer €5 °" is 12 bytes and gets 13 spaces. A character without a Windows-1252 code
    // becomes "?".
    const std::vector<NameCase> cases{
        {"Harbour entrance west buoy", "Harbour entrance west buo", "Harbour entrance west buo",
         "Harbour entrance west buo"},
        {"123456789012345678901234567890", "1234567890123456789012345", "1234567890123456789012345",
         "1234567890123456789012345"},
        {"Abc", "Abc" + std::string(22, ' '), "Abc" + std::string(22, ' '), "Abc"},
        {"Kr\u00E6mmer \u20AC5 \u00B0",
         "Kr\xE6mmer \x80"
         "5 \xB0" +
             std::string(13, ' '),
         "Kr\u00E6mmer \u20AC5 \u00B0" + std::string(13, ' '), "Kr\u00E6mmer \u20AC5 \u00B0"},
        {"\u4E2D", "?" + std::string(24, ' '), "?" + std::string(24, ' '), "?"},
        {"", std::string(25, ' '), std::string(25, ' '), ""},
    };
    for (const NameCase& c : cases) {
        WaypointRecord record = MakeWaypoint(c.typed, {});
        std::string bytes = Bytes(record);
        ASSERT_EQ(bytes.size(), 34u);
        EXPECT_EQ(bytes.substr(1, 25), c.onDisk) << c.typed;
        EXPECT_EQ(record.NameText(), c.shown) << c.typed;
        EXPECT_EQ(record.TrimmedName(), c.trimmed) << c.typed;
    }
}

TEST(WaypointRecord, LayoutByteForByte) {
    WaypointRecord record = MakeWaypoint("IJmuiden", {52.5f, -4.25f});
    record.Flag = 'A';
    // 52.5f is 0x42520000 and -4.25f 0xC0880000, little-endian from byte 26 and byte 30.
    const std::string expected = std::string("AIJmuiden") + std::string(17, ' ') +
                                 std::string("\x00\x00\x52\x42", 4) +
                                 std::string("\x00\x00\x88\xC0", 4);
    EXPECT_EQ(Bytes(record), expected);
}

TEST(WaypointRecord, DecodeKeepsEveryByte) {
    // 0x81 and 0x8D have no character in Windows-1252, and the last four bytes form a NaN. Both
    // would be at risk if decoding went through text or arithmetic.
    std::string bytes = "X" + std::string("Odd \x81\x8D name\xFF") + std::string(13, 'z') +
                        std::string("\x01\x02\x03\x04\xFF\xFF\xFF\x7F", 8);
    ASSERT_EQ(bytes.size(), 34u);
    WaypointRecord record = DecodeRecord(reinterpret_cast<const unsigned char*>(bytes.data()));
    EXPECT_EQ(record.Flag, 'X');
    // Bytes are compared, not records, because a NaN is not equal to itself.
    EXPECT_EQ(Bytes(record), bytes);
}

}  // namespace
