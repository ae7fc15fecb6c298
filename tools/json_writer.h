#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "nmea/text_assign.h"

namespace tools {

// A member name written into the program: checked when the program is built to need no
// escaping, so writing it is a plain copy.
class JsonName {
  public:
    static constexpr std::size_t kMaxSize = 64;

    template <std::size_t N>
    consteval JsonName(const char (&name)[N]) : name_(name, N - 1) {
        if (name_.size() > kMaxSize) {
            throw "a member name must be short";
        }
        for (char c : name_) {
            if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') {
                throw "a member name must need no escaping";
            }
        }
    }
    std::string_view Text() const { return name_; }

  private:
    std::string_view name_;
};

// Appends one JSON value to a string, object by object, without building a tree. Commas are
// placed by the writer: the caller only says what comes next. The text collects in a buffer of
// the writer's own and goes to the string in one append when the outermost object or array
// ends (or the buffer is full), so the string holds the whole value once it is complete.
class JsonWriter {
  public:
    explicit JsonWriter(std::string& out) : out_(out) {}
    ~JsonWriter() { Flush(); }
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    // The name goes out with the value that follows, which also places the comma before it.
    void Key(JsonName key) {
        pendingKey_ = key.Text();
        afterKey_ = true;
    }

    // Valid UTF-8 is copied; a byte that is not part of a valid sequence is taken as Windows-1252
    // (what a receiver or an old file most likely meant), so the output is always valid UTF-8.
    void String(std::string_view text);
    // The shortest text that reads back to the same single; infinities and NaN, which JSON
    // cannot hold, are written as null.
    void Number(float value);
    // A double with `decimals` (0 to 9) places after the point; non-finite values as null.
    void Fixed(double value, int decimals);
    void Integer(int64_t value);
    void Bool(bool value);
    void Null();

    template <typename T>
    void Field(JsonName key, const T& value) {
        Key(key);
        Value(value);
    }

  private:
    static constexpr std::size_t kBufferSize = 4096;
    // The longest shortest text of a float or a 64-bit integer, with room over.
    static constexpr std::size_t kNumberRoom = 32;
    // Strings up to this size go into the buffer in one piece when they need no escaping.
    static constexpr std::size_t kShortText = 256;

    void Value(std::string_view text) { String(text); }
    void Value(const std::string& text) { String(text); }
    void Value(const char* text) { String(text); }
    void Value(float value) { Number(value); }
    void Value(bool value) { Bool(value); }
    void Value(int32_t value) { Integer(value); }
    void Value(int64_t value) { Integer(value); }

    // The comma that separates this value from the previous one, and the name given to Key.
    void StartValue() {
        // A name is at most JsonName::kMaxSize characters.
        Need(JsonName::kMaxSize + 4);
        char* at = buffer_ + size_;
        if (!first_) {
            *at++ = ',';
        }
        first_ = false;
        if (afterKey_) {
            afterKey_ = false;
            *at++ = '"';
            nmea::CopySmall(at, pendingKey_.data(), pendingKey_.size());
            at += pendingKey_.size();
            *at++ = '"';
            *at++ = ':';
        }
        size_ = static_cast<std::size_t>(at - buffer_);
    }
    void Open(char bracket);
    void Close(char bracket);
    // A complete value at the outermost level goes out.
    void EndValue() {
        if (depth_ == 0) {
            Flush();
        }
    }

    void Put(char c) {
        Need(1);
        buffer_[size_++] = c;
    }
    void Put(std::string_view text);
    // Room for `n` more bytes (at most kBufferSize) after size_.
    void Need(std::size_t n) {
        if (size_ + n > kBufferSize) {
            Flush();
        }
    }
    void Flush();

    std::string& out_;
    bool first_ = true;
    std::string_view pendingKey_;  // written with the value that follows it
    bool afterKey_ = false;
    int depth_ = 0;
    std::size_t size_ = 0;
    char buffer_[kBufferSize];
};

// The escaped body of a JSON string (without the quotes), appended to `out`.
void AppendJsonEscaped(std::string& out, std::string_view text);

// True when the text goes into a JSON string as it is: printable ASCII without '"' and '\'.
bool IsPlainJsonText(std::string_view text);

}  // namespace tools
