/*
 * Converts text between Windows-1252 bytes and UTF-8, going through one Unicode code point at a
 * time in both directions. Bytes to UTF-8 cannot fail, while the way back puts a replacement for
 * whatever it cannot decode or hold. The exact variant finds such losses by converting its result
 * back and comparing it with the input.
 */
#include "waypoints/cp1252.h"

#include <array>
#include <cstdint>

namespace waypoints {
namespace {

// Code points of bytes 0x80 to 0x9F; 0 marks the five bytes that Windows-1252 leaves unassigned,
// which are kept as the C1 control of the same number so that no byte is lost.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char32_t CodePointOf(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0) {
        return kHigh[byte - 0x80];
    }
    return byte;
}

// Three bytes are enough, since the code points from CodePointOf stay below 0x10000. For example
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int ByteOf(char32_t c) {
    // This early return also keeps code point 0 from matching a 0 entry in the table.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<int>(c);
    }
    for (size_t i = 0; i < kHigh.size(); ++i) {
        // The second test is the way back for the unassigned bytes: 0x81 is found at index 1,
        // where the entry is 0.
        if (kHigh[i] == c || (kHigh[i] == 0 && c == 0x80 + i)) {
            return static_cast<int>(0x80 + i);
        }
    }
    return -1;
}

// Decodes one UTF-8 sequence at `i`; returns false (and consumes one byte) when it is invalid.
bool NextCodePoint(std::string_view text, size_t& i, char32_t& c) {
    auto byte = static_cast<unsigned char>(text[i]);
    int length = byte < 0x80           ? 1
                 : (byte >> 5) == 0x6  ? 2
                 : (byte >> 4) == 0xE  ? 3
                 : (byte >> 3) == 0x1E ? 4
                                       : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return false;
    }
    // Keeps the payload bits of the lead byte: for length 3 the mask is 0x0F, so E2 gives 2, and
    // the bytes 82 AC bring it to 0x20AC.
    c = length == 1 ? byte : byte & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is given up, so the bytes after it are tried afresh: E2 82 41
            // yields two replacements and then "A".
            ++i;
            return false;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += length;
    return true;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(b)));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t c = 0;
        int byte = NextCodePoint(text, i, c) ? ByteOf(c) : -1;
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

std::optional<std::string> ExactCp1252(std::string_view text) {
    std::string bytes = Utf8ToCp1252(text);
    // A real "?" survives the round trip, but a replaced character comes back as "?" and differs.
    // Overlong forms differ too: C1 81 decodes to "A", which is encoded again as the single byte
    // 41.
    if (Cp1252ToUtf8(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

}  // namespace waypoints
