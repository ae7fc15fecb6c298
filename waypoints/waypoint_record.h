#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "nav/position.h"

// The 34-byte record of the waypoint, route and track files, the same in memory as on disk:
// offset 0 the flag, 1..25 the name (Windows-1252, space padded, no terminator), 26 the latitude
// and 30 the longitude as little-endian IEEE singles.
namespace waypoints {

inline constexpr std::size_t kRecordSize = 34;
inline constexpr std::size_t kNameLength = 25;
inline constexpr char kValidFlag = 'A';  // marks a record that a loader takes

using RecordBytes = std::array<unsigned char, kRecordSize>;

struct WaypointRecord {
    char Flag = ' ';
    std::array<char, kNameLength> Name = BlankName();  // Windows-1252 bytes
    float Lat = 0.0f;
    float Lon = 0.0f;

    // Stores a UTF-8 text as the name: converted to Windows-1252 (characters it cannot hold
    // become "?"), cut to 25 characters or padded with spaces.
    void SetName(std::string_view utf8);
    // The name as UTF-8, padding included (25 characters).
    std::string NameText() const;
    // The name as UTF-8 without its trailing spaces.
    std::string TrimmedName() const;

    nav::Position Pos() const { return {Lat, Lon}; }
    void SetPos(nav::Position p) {
        Lat = p.lat;
        Lon = p.lon;
    }

    static constexpr std::array<char, kNameLength> BlankName() {
        std::array<char, kNameLength> blank{};
        blank.fill(' ');
        return blank;
    }
    friend bool operator==(const WaypointRecord&, const WaypointRecord&) = default;
};

// A record with the given UTF-8 name and position and a blank flag.
WaypointRecord MakeWaypoint(std::string_view utf8Name, nav::Position position);

RecordBytes EncodeRecord(const WaypointRecord& record);
WaypointRecord DecodeRecord(const unsigned char* bytes);  // reads kRecordSize bytes

}  // namespace waypoints
