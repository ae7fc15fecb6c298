/*
 * Converts waypoint records between the in-memory struct, its fixed file bytes and UTF-8 text.
 * SetName and the two text getters are where the encodings meet: the record holds Windows-1252
 * bytes, while callers pass and receive UTF-8. EncodeRecord and DecodeRecord share one set of
 * offsets and the PutSingle and GetSingle pair, so any change to one direction has to be made in
 * the other.
 */
#include "waypoints/waypoint_record.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "waypoints/cp1252.h"

namespace waypoints {
namespace {

constexpr std::size_t kNameOffset = 1;
constexpr std::size_t kLatOffset = kNameOffset + kNameLength;
constexpr std::size_t kLonOffset = kLatOffset + 4;
// The offsets chain as 1 + 25 = 26, 26 + 4 = 30 and 30 + 4 = 34, so a changed name length stops
// the build unless kRecordSize changes with it.
static_assert(kLonOffset + 4 == kRecordSize);

// Written byte by byte so that the layout does not depend on the host's byte order.
void PutSingle(unsigned char* out, float value) {
    auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        // The lowest byte goes first: 1.0f has the bits 0x3F800000 and is written as 00 00 80 3F.
        out[i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

float GetSingle(const unsigned char* in) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) {
        // Widened before the shift, because a plain byte promotes to a signed int and 0x80 shifted
        // by 24 would reach its sign bit.
        bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    }
    return std::bit_cast<float>(bits);
}

}  // namespace

void WaypointRecord::SetName(std::string_view utf8) {
    std::string bytes = Utf8ToCp1252(utf8);
    // Blanked first, so that a shorter name leaves nothing of a longer earlier one: "AB" is
    // followed by 23 spaces.
    Name = BlankName();
    std::copy_n(bytes.begin(), std::min(bytes.size(), kNameLength), Name.begin());
}

std::string WaypointRecord::NameText() const {
    return Cp1252ToUtf8(std::string_view(Name.data(), Name.size()));
}

std::string WaypointRecord::TrimmedName() const {
    std::string_view bytes(Name.data(), Name.size());
    std::size_t end = bytes.find_last_not_of(' ');
    return Cp1252ToUtf8(bytes.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

WaypointRecord MakeWaypoint(std::string_view utf8Name, nav::Position position) {
    WaypointRecord record;
    record.SetName(utf8Name);
    record.SetPos(position);
    return record;
}

RecordBytes EncodeRecord(const WaypointRecord& record) {
    RecordBytes bytes{};
    bytes[0] = static_cast<unsigned char>(record.Flag);
    std::copy(record.Name.begin(), record.Name.end(), bytes.begin() + kNameOffset);
    PutSingle(bytes.data() + kLatOffset, record.Lat);
    PutSingle(bytes.data() + kLonOffset, record.Lon);
    return bytes;
}

WaypointRecord DecodeRecord(const unsigned char* bytes) {
    WaypointRecord record;
    record.Flag = static_cast<char>(bytes[0]);
    std::copy_n(bytes + kNameOffset, kNameLength, record.Name.begin());
    record.Lat = GetSingle(bytes + kLatOffset);
    record.Lon = GetSingle(bytes + kLonOffset);
    return record;
}

}  // namespace waypoints
