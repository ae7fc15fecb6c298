#pragma once

#include <array>
#include <string>

#include "waypoints/waypoint_record.h"

// The names that the Garmin exchange files carry: upper case, and only the characters a receiver
// takes.
namespace waypoints {

using RecordName = std::array<char, kNameLength>;

// A Windows-1252 byte in upper case: "a"-"z", the accented small letters and "š", "œ", "ž", "ÿ"
// become their capitals; every other byte stays.
char UpperCp1252(char byte);

RecordName UpperCaseName(const RecordName& name);

// The upper-cased name keeping only "0"-"9", "A"-"Z", "-", "_" and space, in order, padded with
// spaces to 25 characters: "Buoy #3, west" gives "BUOY 3 WEST" and 14 spaces.
std::string CleanedName(const RecordName& name);

// The export's side effect: the record's name becomes upper case; returns its cleaned name.
std::string CleanNameInPlace(WaypointRecord& record);

}  // namespace waypoints
