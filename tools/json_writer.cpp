#include "tools/json_writer.h"

#include <charconv>
#include <cmath>

#include "nav/number_text.h"
#include "waypoints/cp1252.h"

namespace tools {
namespace {

// Length of the well-formed UTF-8 sequence that starts at `i` (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the byte there does not start one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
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
            out += waypoints::Cp1252ToUtf8(text.substr(i, 1));
        }
        ++i;
        runStart = i;
    }
    out.append(text.data() + runStart, text.size() - runStart);
}

void JsonWriter::StartValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!first_) {
        out_ += ',';
    }
    first_ = false;
}

void JsonWriter::BeginObject() {
    StartValue();
    out_ += '{';
    first_ = true;
}

void JsonWriter::EndObject() {
    out_ += '}';
    first_ = false;
}

void JsonWriter::BeginArray() {
    StartValue();
    out_ += '[';
    first_ = true;
}

void JsonWriter::EndArray() {
    out_ += ']';
    first_ = false;
}

void JsonWriter::Key(std::string_view key) {
    StartValue();
    out_ += '"';
    AppendJsonEscaped(out_, key);
    out_ += "\":";
    afterKey_ = true;
}

void JsonWriter::String(std::string_view text) {
    StartValue();
    out_ += '"';
    AppendJsonEscaped(out_, text);
    out_ += '"';
}

void JsonWriter::Number(float value) {
    StartValue();
    if (!std::isfinite(value)) {
        out_ += "null";
        return;
    }
    out_ += nav::ShortestFloatText(value);
}

void JsonWriter::Integer(int64_t value) {
    StartValue();
    char buffer[24];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    out_.append(buffer, end);
}

void JsonWriter::Bool(bool value) {
    StartValue();
    out_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    StartValue();
    out_ += "null";
}

}  // namespace tools
