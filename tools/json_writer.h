#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// Appends one JSON value to a string, object by object, without building a tree. Commas are
// placed by the writer: the caller only says what comes next.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    // Valid UTF-8 is copied; a byte that is not part of a valid sequence is taken as Windows-1252
    // (what a receiver or an old file most likely meant), so the output is always valid UTF-8.
    void String(std::string_view text);
    // The shortest text that reads back to the same single; infinities and NaN, which JSON
    // cannot hold, are written as null.
    void Number(float value);
    void Integer(int64_t value);
    void Bool(bool value);
    void Null();

    template <typename T>
    void Field(std::string_view key, const T& value) {
        Key(key);
        Value(value);
    }

  private:
    void Value(std::string_view text) { String(text); }
    void Value(const std::string& text) { String(text); }
    void Value(const char* text) { String(text); }
    void Value(float value) { Number(value); }
    void Value(bool value) { Bool(value); }
    void Value(int32_t value) { Integer(value); }
    void Value(int64_t value) { Integer(value); }

    // Writes the comma that separates this value from the previous one at the same level.
    void StartValue();

    std::string& out_;
    bool first_ = true;
    bool afterKey_ = false;
};

// The escaped body of a JSON string (without the quotes), appended to `out`.
void AppendJsonEscaped(std::string& out, std::string_view text);

}  // namespace tools
