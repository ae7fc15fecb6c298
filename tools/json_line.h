#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads the flat JSON objects that the tool's own commands print, one per line: members whose
// values are strings, numbers or null. Nested objects, arrays and booleans are refused, which
// is all the record lines need.
namespace tools {

struct JsonScalar {
    enum class Kind { String, Number, Null };
    Kind kind = Kind::Null;
    // String: the decoded text, UTF-8. Number: the number's text as written, checked against
    // the JSON grammar.
    std::string text;
};

using JsonMembers = std::vector<std::pair<std::string, JsonScalar>>;

// The members of the object on `line` in their order; nullopt with `error` set to what is wrong
// and where ("expected ':' at column 7") when the line is no such object. Surrounding white
// space is allowed; duplicate member names are refused.
std::optional<JsonMembers> ParseJsonLine(std::string_view line, std::string& error);

// A member's value as a single: a number within the single's range, or null for the NaN that
// the tool writes as null. False for anything else.
bool ReadSingle(const JsonScalar& value, float& out);

}  // namespace tools
