#pragma once

#include <optional>
#include <string>
#include <string_view>

// Names in the program's record files are Windows-1252 bytes; text inside the program is UTF-8.
namespace waypoints {

std::string Cp1252ToUtf8(std::string_view bytes);

// Characters that Windows-1252 cannot hold become `replacement`; invalid UTF-8 bytes too.
std::string Utf8ToCp1252(std::string_view text, char replacement = '?');

// The Windows-1252 bytes of `text`, or nullopt when a character has no Windows-1252 byte or the
// text is no valid UTF-8: for what must be stored exactly, such as a file path.
std::optional<std::string> ExactCp1252(std::string_view text);

}  // namespace waypoints
