#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The binary message an AIS sentence carries: its payload characters "de-armoured" to six bits
// each, the fragments of a message joined in order, less the fill bits of the last one.
namespace ais {

class Payload {
  public:
    // The longest message (five slots) with room over; a joined message never grows beyond it.
    static constexpr std::size_t kMaxBits = 1200;

    void Clear() {
        bytes_.fill(0);
        bits_ = 0;
    }

    // Adds one fragment's characters ("0" to "W" and "`" to "w"), the last `fillBits` (0 to 5)
    // of them left out. False, with the payload unchanged, for another character, a fill of more
    // than 5 bits or more than the characters hold, or a message beyond kMaxBits.
    bool Append(std::string_view armoured, int fillBits);

    std::size_t BitCount() const { return bits_; }

    // The `width` bits (at most 32) from bit `start`, the first bit the highest; bits beyond the
    // end read as 0.
    std::uint32_t Unsigned(std::size_t start, std::size_t width) const;
    // The same taken as two's complement.
    std::int32_t Signed(std::size_t start, std::size_t width) const;
    // `width` / 6 six-bit characters from bit `start`: stops at the first "@" (the padding) and
    // loses trailing blanks.
    std::string Text(std::size_t start, std::size_t width) const;

  private:
    void PutSix(unsigned value);

    // Eight bytes over, so that a read of any field may take eight bytes at once.
    std::array<std::uint8_t, kMaxBits / 8 + 8> bytes_{};
    std::size_t bits_ = 0;
};

// The six-bit value of a payload character, or -1 when it is not one.
int SixBitValue(char c);

}  // namespace ais
