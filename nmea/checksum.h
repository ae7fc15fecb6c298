#pragma once

#include <string>
#include <string_view>

namespace nmea {

// True when the sentence has "*" followed by two hexadecimal digits (either case) that equal
// the exclusive-or of the characters between the leading "$" (or "!") and that "*".
bool ChecksumMatches(std::string_view sentence);

// "$", the body, "*" and the exclusive-or of the body's characters as two upper-case
// hexadecimal digits: a sentence as it is sent, without its line end.
std::string WithChecksum(std::string_view body);

}  // namespace nmea
