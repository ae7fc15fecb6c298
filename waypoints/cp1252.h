#pragma once

#include <string>
#include <string_view>

// Names in the program's record files are Windows-1252 bytes; text inside the program is UTF-8.
namespace waypoints {

std::string Cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become `replacement`; invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

}  // namespace waypoints
