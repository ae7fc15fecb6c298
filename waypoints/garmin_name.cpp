/*
 * Folds a fixed-length record name to capitals and then filters it, in that order, because the
 * filter passes only capital letters and would otherwise drop the small ones.
 */
#include "waypoints/garmin_name.h"

#include <algorithm>

namespace waypoints {

char UpperCp1252(char byte) {
    // Unsigned, since bytes above 0x7F are negative where char is signed and would miss the
    // ranges.
    auto b = static_cast<unsigned char>(byte);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) {
        return static_cast<char>(b - 0x20);
    }
    switch (b) {
        case 0x9A:  // š
        case 0x9C:  // œ
        case 0x9E:  // ž
            return static_cast<char>(b - 0x10);
        case 0xFF:  // ÿ
            return static_cast<char>(0x9F);
        default:
            return byte;
    }
}

RecordName UpperCaseName(const RecordName& name) {
    RecordName upper;
    std::transform(name.begin(), name.end(), upper.begin(), UpperCp1252);
    return upper;
}

std::string CleanedName(const RecordName& name) {
    std::string cleaned;
    for (char c : UpperCaseName(name)) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' || c == ' ') {
            cleaned += c;
        }
    }
    // Dropped characters leave the text short, so spaces restore the fixed width.
    cleaned.resize(kNameLength, ' ');
    return cleaned;
}

std::string CleanNameInPlace(WaypointRecord& record) {
    record.Name = UpperCaseName(record.Name);
    return CleanedName(record.Name);
}

}  // namespace waypoints
