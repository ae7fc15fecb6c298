/*
 * Writes values as JSON text into a fixed buffer inside the writer, which is appended to the
 * caller's string. Each value method calls StartValue for the comma and the pending name, puts its
 * text at size_, then calls EndValue, which flushes once depth_ is back at zero. Objects and
 * arrays share one path, Open and Close, and differ only in the bracket. No record is kept of
 * which bracket is open, so the caller has to pair the Begin and End calls correctly.
 */
#include "tools/json_writer.h"

#include <charconv>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "nmea/text_assign.h"
#include "waypoints/cp1252.h"

namespace tools {
namespace {

// Length of the well-formed UTF-8 sequence that starts at `i` (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the byte there does not start one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    // Plain char may be signed, and then 0xC2 would compare as a negative number, so bytes are
    // read as unsigned.
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // Only the second byte has a narrowed range. E0 80 80 would be an overlong form, so after
        // E0 it starts at A0; ED A0 80 would be the surrogate U+D800, so after ED it ends at 9F.
        // F0 and F4 are bounded the same way.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed; this also keeps the reads
    // below inside the text.
    if (i + length > text.size()) {
        return 0;
    }
    if (byte(i + 1) < low || byte(i + 1) > high) {
        return 0;
    }
    for (size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

// Whole numbers below 10000 are their own shortest text ("0", "-12", "-0"), written without
// the general conversion; fixed notation is shorter than any exponent form there.
bool SmallWholeNumber(float value, char*& at) {
    // Written as a negated range so that NaN, which fails both comparisons, is turned away too.
    // The check has to precede the cast, because converting a float outside the range of int is
    // undefined.
    if (!(value > -10000.0f && value < 10000.0f)) {
        return false;
    }
    auto whole = static_cast<int>(value);
    if (static_cast<float>(whole) != value) {
        return false;
    }
    // The sign comes from the sign bit because -0.0 is not below zero: it gives '-' here and then
    // the digit 0. For -12 the '-' goes out and 12 is converted.
    if (std::signbit(value)) {
        *at++ = '-';
        whole = -whole;
    }
    auto [end, error] = std::to_chars(at, at + 8, whole);
    (void)error;
    at = end;
    return true;
}

void AppendControlEscape(std::string& out, unsigned char c) {
    switch (c) {
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            break;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u00";
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
}

}  // namespace

// Bytes that need no change are gathered into a run and copied together when something special
// turns up. For a"b the run "a" is appended, then the escaped quote, runStart moves to 2, and the
// final append brings the "b".
void AppendJsonEscaped(std::string& out, std::string_view text) {
    size_t runStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            size_t length = Utf8SequenceLength(text, i);
            if (length != 0) {
                // A valid sequence stays in the current run, so it is copied unchanged.
                i += length;
                continue;
            }
        }
        out.append(text.data() + runStart, i - runStart);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x80) {
            AppendControlEscape(out, c);
        } else {
            // Only this one byte is converted and the scan resumes at the next. In E2 82 followed
            // by 'A', the E2 and the 82 are each converted by themselves and the 'A' is kept.
            out += waypoints::Cp1252ToUtf8(text.substr(i, 1));
        }
        ++i;
        runStart = i;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

bool IsPlainJsonText(std::string_view text) {
    const char* at = text.data();
    const char* end = at + text.size();
#if defined(__SSE2__)
    // As signed bytes, everything from 0x80 up is below ' ' too.
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    // Takes whole blocks of 16 only; the loop below checks the remainder. Twenty characters make
    // one block and four single steps.
    for (; end - at >= 16; at += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmplt_epi8(block, space), _mm_cmpeq_epi8(block, del)),
            _mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)));
        if (_mm_movemask_epi8(special) != 0) {
            return false;
        }
    }
#endif
    for (; at != end; ++at) {
        auto c = static_cast<unsigned char>(*at);
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            return false;
        }
    }
    return true;
}

// What goes out before and with one value, collected on the stack and appended at once: a few
// large appends cost less than many of one character.
void JsonWriter::Put(std::string_view text) {
    // For text larger than the buffer, Need has already flushed what was waiting, so the direct
    // append below keeps the order.
    Need(text.size());
    if (text.size() > kBufferSize) {
        out_.append(text);
        return;
    }
    nmea::CopySmall(buffer_ + size_, text.data(), text.size());
    size_ += text.size();
}

void JsonWriter::Flush() {
    out_.append(buffer_, size_);
    size_ = 0;
}

void JsonWriter::Open(char bracket) {
    // StartValue must run before first_ is set: it uses the old first_ to decide on the comma
    // before this bracket, while the new one makes the first member inside go without.
    StartValue();
    Put(bracket);
    first_ = true;
    ++depth_;
}

// A closing bracket takes no comma, hence no StartValue. Clearing first_ makes the next sibling
// start with a comma, also after an empty object. depth_ has to drop before EndValue, or the
// outermost value would not be flushed.
void JsonWriter::Close(char bracket) {
    Put(bracket);
    first_ = false;
    --depth_;
    EndValue();
}

void JsonWriter::BeginObject() {
    Open('{');
}

void JsonWriter::EndObject() {
    Close('}');
}

void JsonWriter::BeginArray() {
    Open('[');
}

void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::String(std::string_view text) {
    StartValue();
    if (text.size() <= kShortText && IsPlainJsonText(text)) {
        // One reservation covers the text and both quotes, so the writes below need no further
        // checks.
        Need(kShortText + 2);
        char* at = buffer_ + size_;
        *at++ = '"';
        nmea::CopySmall(at, text.data(), text.size());
        at += text.size();
        *at++ = '"';
        size_ = static_cast<std::size_t>(at - buffer_);
    } else {
        Put('"');
        if (IsPlainJsonText(text)) {
            Put(text);
        } else {
            // The escaped text goes straight to out_, so the opening quote still in the buffer
            // must get there first.
            Flush();
            AppendJsonEscaped(out_, text);
        }
        Put('"');
    }
    EndValue();
}

void JsonWriter::Number(float value) {
    StartValue();
    if (!std::isfinite(value)) {
        Put(std::string_view("null"));
    } else {
        Need(kNumberRoom);
        char* at = buffer_ + size_;
        if (!SmallWholeNumber(value, at)) {
            at = std::to_chars(at, buffer_ + kBufferSize, value).ptr;
        }
        size_ = static_cast<std::size_t>(at - buffer_);
    }
    EndValue();
}

void JsonWriter::Fixed(double value, int decimals) {
    StartValue();
    // The limit keeps the text within kNumberRoom: at most 16 digits after rounding, a sign, a
    // point and 9 decimals come to 27 characters.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15) {
        Put(std::string_view("null"));
    } else {
        Need(kNumberRoom);
        auto [end, error] = std::to_chars(buffer_ + size_, buffer_ + kBufferSize, value,
                                          std::chars_format::fixed, decimals);
        (void)error;
        size_ = static_cast<std::size_t>(end - buffer_);
    }
    EndValue();
}

void JsonWriter::Integer(int64_t value) {
    StartValue();
    // The longest case, -9223372036854775808, takes 20 characters.
    Need(kNumberRoom);
    auto [end, error] = std::to_chars(buffer_ + size_, buffer_ + kBufferSize, value);
    (void)error;
    size_ = static_cast<std::size_t>(end - buffer_);
    EndValue();
}

void JsonWriter::Bool(bool value) {
    StartValue();
    Put(value ? std::string_view("true") : std::string_view("false"));
    EndValue();
}

void JsonWriter::Null() {
    StartValue();
    Put(std::string_view("null"));
    EndValue();
}

}  // namespace tools
