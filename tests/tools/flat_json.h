/*
 * Turns one line of JSON into a map from member name to tagged value. ParseFlatJson walks the line
 * with a single index, which ReadJsonString takes by reference and leaves just past the closing
 * quote, so names and string values share one reader. A name without its colon, or a value that
 * cannot be read, ends the parse with nullopt.
 */
#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

// Reads one flat JSON object as gpsdecode and the tool print it: strings, numbers, true, false
// and null, no nesting. Enough for comparing the two.
namespace tools_test {

// `kind` tells which of the other fields holds the value; the rest keep their defaults. Null is
// the default kind, so the parser's null branch has nothing to store.
struct FlatValue {
    enum class Kind { String, Number, Bool, Null } kind = Kind::Null;
    std::string text;
    double number = 0.0;
    bool flag = false;
};

using FlatObject = std::map<std::string, FlatValue>;

inline std::optional<std::string> ReadJsonString(const std::string& line, std::size_t& at) {
    if (at >= line.size() || line[at] != '"') {
        return std::nullopt;
    }
    std::string text;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
        if (line[at] == '\\' && at + 1 < line.size()) {
            char e = line[++at];
            if (e == 'u' && at + 4 < line.size()) {
                text.push_back(
                    static_cast<char>(std::strtol(line.substr(at + 1, 4).c_str(), nullptr, 16)));
                at += 4;
            } else {
                text.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
            }
        } else {
            text.push_back(line[at]);
        }
    }
    if (at >= line.size()) {
        return std::nullopt;
    }
    ++at;
    return text;
}

inline std::optional<FlatObject> ParseFlatJson(const std::string& line) {
    FlatObject object;
    std::size_t at = line.find('{');
    if (at == std::string::npos) {
        return std::nullopt;
    }
    ++at;
    while (at < line.size() && line[at] != '}') {
        if (line[at] == ',') {
            ++at;
        }
        std::optional<std::string> key = ReadJsonString(line, at);
        if (!key || at >= line.size() || line[at] != ':') {
            return std::nullopt;
        }
        ++at;
        FlatValue value;
        if (line[at] == '"') {
            std::optional<std::string> text = ReadJsonString(line, at);
            if (!text) {
                return std::nullopt;
            }
            value.kind = FlatValue::Kind::String;
            value.text = *text;
        } else if (line.compare(at, 4, "true") == 0 || line.compare(at, 5, "false") == 0) {
            value.kind = FlatValue::Kind::Bool;
            // The first letter settles which word matched, and so whether four or five characters
            // are passed over.
            value.flag = line[at] == 't';
            at += value.flag ? 4 : 5;
        } else if (line.compare(at, 4, "null") == 0) {
            at += 4;
        } else {
            char* end = nullptr;
            value.kind = FlatValue::Kind::Number;
            value.number = std::strtod(line.c_str() + at, &end);
            // strtod leaves `end` at its start when it finds no number there.
            if (end == line.c_str() + at) {
                return std::nullopt;
            }
            at = static_cast<std::size_t>(end - line.c_str());
        }
        // A repeated name keeps its last value.
        object[*key] = value;
    }
    return object;
}

}  // namespace tools_test
