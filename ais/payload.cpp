/*
 * Unpacks payload characters into a bit buffer and reads numbers and text out of it at any bit
 * position. Append checks a whole fragment before PutSix writes any of it, and the next fragment
 * goes on at the bit where the last one ended. The readers treat everything past the bit count as
 * 0, so callers may ask for fields that a short message does not reach.
 */
#include "ais/payload.h"

namespace ais {

int SixBitValue(char c) {
    auto code = static_cast<unsigned char>(c);
    if (code < '0' || code > 'w' || (code > 'W' && code < '`')) {
        return -1;
    }
    int value = code - '0';
    // The character set skips eight codes after "W": "W" is 39, and "`" gives 48 - 8 = 40.
    return value > 40 ? value - 8 : value;
}

void Payload::PutSix(unsigned value) {
    for (int bit = 5; bit >= 0; --bit) {
        std::size_t at = bits_++;
        auto mask = static_cast<std::uint8_t>(0x80u >> (at % 8));
        if ((value >> bit) & 1u) {
            bytes_[at / 8] |= mask;
        } else {
            // Clearing matters as much as setting, since the place may still hold fill bits of the
            // fragment before.
            bytes_[at / 8] &= static_cast<std::uint8_t>(~mask);
        }
    }
}

bool Payload::Append(std::string_view armoured, int fillBits) {
    const std::size_t bits = armoured.size() * 6;
    if (fillBits < 0 || fillBits > 5 || static_cast<std::size_t>(fillBits) > bits ||
        bits_ + bits > kMaxBits) {
        return false;
    }
    for (char c : armoured) {
        if (SixBitValue(c) < 0) {
            return false;
        }
    }
    for (char c : armoured) {
        PutSix(static_cast<unsigned>(SixBitValue(c)));
    }
    // The fill bits stay in the buffer; the next fragment, if any, writes over them.
    bits_ -= static_cast<std::size_t>(fillBits);
    return true;
}

std::uint32_t Payload::Unsigned(std::size_t start, std::size_t width) const {
    if (width > 32) {
        width = 32;
    }
    if (width == 0 || start >= bits_) {
        return 0;
    }
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        // Eight bytes are enough: an offset of at most 7 bits plus 32 wanted bits is 39. The spare
        // bytes of the buffer keep this read inside it.
        word = word << 8 | bytes_[start / 8 + i];
    }
    // The wanted bits sit below the start's offset in its byte.
    word <<= start % 8;
    std::uint32_t value = static_cast<std::uint32_t>(word >> (64 - width));
    if (start + width > bits_) {
        // Bits past the end (fill bits or older text) read as 0.
        std::size_t beyond = start + width - bits_;
        // With 168 bits, a read of 4 from bit 166 has 2 beyond the end, so its lowest 2 bits are
        // cleared.
        value = beyond >= 32 ? 0 : value & ~((std::uint32_t{1} << beyond) - 1u);
    }
    return value;
}

std::int32_t Payload::Signed(std::size_t start, std::size_t width) const {
    std::uint32_t value = Unsigned(start, width);
    if (width > 0 && width < 32 && ((value >> (width - 1)) & 1u)) {
        // Eight bits holding 128 become 128 - 256 = -128.
        return static_cast<std::int32_t>(static_cast<std::int64_t>(value) -
                                         (std::int64_t{1} << width));
    }
    return static_cast<std::int32_t>(value);
}

std::string Payload::Text(std::size_t start, std::size_t width) const {
    // Six-bit ASCII: 0 to 31 are "@" to "_", 32 to 63 are " " to "?".
    std::string text;
    for (std::size_t at = start; at + 6 <= start + width; at += 6) {
        // Past the end this reads 0, which is "@", so text also stops where the message does.
        auto code = static_cast<char>(Unsigned(at, 6));
        char c = code < 32 ? static_cast<char>(code + 64) : code;
        if (c == '@') {
            break;
        }
        text.push_back(c);
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace ais
