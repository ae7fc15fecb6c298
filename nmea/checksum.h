#pragma once

#include <string_view>

namespace nmea {

// True when the sentence has "*" followed by two hexadecimal digits (either case) that equal
// the exclusive-or of the characters between the leading "$" (or "!") and that "*".
bool ChecksumMatches(std::string_view sentence);

}  // namespace nmea
