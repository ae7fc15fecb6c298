/*
 * Parses one flat JSON object by recursive descent and converts single members to float. Object
 * drives the parse: Member reads a name and its value, and Value chooses between String, Number
 * and null by the next character. All of them share one cursor that moves through the text, and
 * the first failure writes its message with the cursor's column and is passed up as an empty
 * result. Numbers stay as text during the parse, so their range is judged only when ReadSingle is
 * called.
 */
#include "tools/json_line.h"

#include <charconv>
#include <cstdint>
#include <limits>

#include "nav/number_text.h"

namespace tools {
namespace {

// Holds a view of the text and a reference to the caller's error string, so both must outlive it.
// The cursor is not reset, so one parser serves one call of Object.
class LineParser {
  public:
    LineParser(std::string_view text, std::string& error) : text_(text), error_(error) {}

    std::optional<JsonMembers> Object() {
        JsonMembers members;
        SkipSpace();
        if (!Take('{')) {
            return Fail("expected '{'");
        }
        SkipSpace();
        if (!Take('}')) {
            // A comma commits to another member, so a trailing one is refused: in {"a":1,} Member
            // meets '}' and reports expected '"' at column 8.
            do {
                std::optional<std::pair<std::string, JsonScalar>> member = Member(members);
                if (!member) {
                    return std::nullopt;
                }
                members.push_back(std::move(*member));
                SkipSpace();
            } while (Take(','));
            if (!Take('}')) {
                return Fail("expected ',' or '}'");
            }
        }
        SkipSpace();
        // Without this check "{} x" would pass as an empty object; it fails at column 4.
        if (pos_ != text_.size()) {
            return Fail("unexpected text after the object");
        }
        return members;
    }

  private:
    std::optional<std::pair<std::string, JsonScalar>> Member(const JsonMembers& before) {
        SkipSpace();
        const size_t keyStart = pos_;
        std::optional<std::string> key = String();
        if (!key) {
            return std::nullopt;
        }
        for (const auto& member : before) {
            if (member.first == *key) {
                // Goes back to the opening quote so that the column points at the repeated name:
                // column 8 in {"a":1,"a":2}.
                pos_ = keyStart;
                return Fail("member \"" + *key + "\" given twice");
            }
        }
        SkipSpace();
        if (!Take(':')) {
            return Fail("expected ':'");
        }
        SkipSpace();
        std::optional<JsonScalar> value = Value();
        if (!value) {
            return std::nullopt;
        }
        return std::make_pair(std::move(*key), std::move(*value));
    }

    std::optional<JsonScalar> Value() {
        if (Peek() == '"') {
            std::optional<std::string> text = String();
            if (!text) {
                return std::nullopt;
            }
            return JsonScalar{JsonScalar::Kind::String, std::move(*text)};
        }
        // Only the prefix is tested. For "nullx" this succeeds, and Object then refuses the x
        // because it wants ',' or '}'.
        if (text_.substr(pos_).starts_with("null")) {
            pos_ += 4;
            return JsonScalar{JsonScalar::Kind::Null, {}};
        }
        if (Peek() == '-' || IsDigit(Peek())) {
            return Number();
        }
        return Fail("expected a string, a number or null");
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    std::optional<JsonScalar> Number() {
        const size_t start = pos_;
        // The sign is optional, so the result is ignored.
        Take('-');
        // After a leading zero no further digits are taken. In 012 the number ends at 0 and Object
        // fails on the 1, which is how leading zeros are refused.
        if (!Take('0')) {
            if (!Digits()) {
                return Fail("expected a digit");
            }
        }
        if (Take('.') && !Digits()) {
            return Fail("expected a digit after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (!Take('+')) {
                Take('-');
            }
            if (!Digits()) {
                return Fail("expected a digit in the exponent");
            }
        }
        // Keeps the exact spelling; 1e99 is accepted here although no float can hold it.
        return JsonScalar{JsonScalar::Kind::Number, std::string(text_.substr(start, pos_ - start))};
    }

    std::optional<std::string> String() {
        if (!Take('"')) {
            return Fail("expected '\"'");
        }
        std::string out;
        while (pos_ < text_.size()) {
            // Unsigned, so that bytes from 0x80 up are not mistaken for control characters below.
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c < 0x20) {
                return Fail("control character in a string");
            }
            if (c != '\\') {
                out += static_cast<char>(c);
                ++pos_;
                continue;
            }
            ++pos_;
            if (!Escape(out)) {
                return std::nullopt;
            }
        }
        return Fail("string not closed");
    }

    bool Escape(std::string& out) {
        const char c = Peek();
        // Moves on before the switch so that UnicodeEscape starts at the first hex digit.
        ++pos_;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                out += c;
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                return UnicodeEscape(out);
            default:
                // Steps back so that the column names the character after the backslash. It also
                // undoes the step past the end when the text stops there, since Peek then gives
                // '\0' and lands here.
                --pos_;
                Fail("unknown escape");
                return false;
        }
    }

    // After "\u": four hex digits, and for a high surrogate the "\uXXXX" of its low one.
    bool UnicodeEscape(std::string& out) {
        std::optional<char32_t> unit = Hex4();
        if (!unit) {
            return false;
        }
        char32_t code = *unit;
        if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail("low surrogate without a high one");
            return false;
        }
        if (code >= 0xD800 && code <= 0xDBFF) {
            // The second escape must follow at once; any other text between the halves is an
            // error.
            if (!text_.substr(pos_).starts_with("\\u")) {
                Fail("high surrogate without a low one");
                return false;
            }
            pos_ += 2;
            std::optional<char32_t> low = Hex4();
            if (!low) {
                return false;
            }
            if (*low < 0xDC00 || *low > 0xDFFF) {
                Fail("high surrogate without a low one");
                return false;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (*low - 0xDC00);
        }
        AppendUtf8(out, code);
        return true;
    }

    std::optional<char32_t> Hex4() {
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            int digit = -1;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            }
            // The end of the text also lands here, because Peek's '\0' is no hex digit.
            if (digit < 0) {
                Fail("expected four hex digits after \\u");
                return std::nullopt;
            }
            value = value * 16 + static_cast<char32_t>(digit);
            ++pos_;
        }
        return value;
    }

    // Takes a code up to 0x10FFFF that is not a surrogate, which UnicodeEscape ensures. U+00E9
    // becomes C3 A9, and U+1F600 becomes F0 9F 98 80.
    static void AppendUtf8(std::string& out, char32_t code) {
        auto put = [&out](uint32_t byte) { out += static_cast<char>(byte); };
        if (code < 0x80) {
            put(code);
        } else if (code < 0x800) {
            put(0xC0 | (code >> 6));
            put(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            put(0xE0 | (code >> 12));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    // False when there was no digit at all, which the callers turn into an error.
    bool Digits() {
        const size_t start = pos_;
        while (IsDigit(Peek())) {
            ++pos_;
        }
        return pos_ > start;
    }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    bool Take(char c) {
        // The position test keeps the '\0' that Peek gives at the end from counting as a real
        // character.
        if (Peek() != c || pos_ >= text_.size()) {
            return false;
        }
        ++pos_;
        return true;
    }
    void SkipSpace() {
        // JSON's white space is exactly the program's four blanks.
        while (pos_ < text_.size() && nav::IsBlank(text_[pos_])) {
            ++pos_;
        }
    }
    // Columns count bytes from 1. The returned nullopt converts to whichever optional the caller
    // returns; the bool functions ignore it and return false. Callers pass an inner failure on
    // without calling Fail again, which would overwrite the more exact message.
    std::nullopt_t Fail(const std::string& what) {
        error_ = what + " at column " + std::to_string(pos_ + 1);
        return std::nullopt;
    }

    std::string_view text_;
    std::string& error_;
    size_t pos_ = 0;
};

}  // namespace

// The members own their strings, so they stay valid after the line is gone. On success the error
// string is left as it was.
std::optional<JsonMembers> ParseJsonLine(std::string_view line, std::string& error) {
    return LineParser(line, error).Object();
}

bool ReadSingle(const JsonScalar& value, float& out) {
    if (value.kind == JsonScalar::Kind::Null) {
        // JsonWriter writes infinities as null too, so an infinity comes back as NaN.
        out = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (value.kind != JsonScalar::Kind::Number) {
        return false;
    }
    const char* end = value.text.data() + value.text.size();
    auto [stop, error] = std::from_chars(value.text.data(), end, out);
    // The whole text must be used up. An out-of-range number such as 1e99 gives an error code and
    // leaves out unchanged.
    return error == std::errc() && stop == end;
}

}  // namespace tools
