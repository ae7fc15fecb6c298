#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes AIS messages for the tests, field after field in layout order, and wraps them into
// "!AIVDM" sentences: the values the tests mean, independent of the decoder's own tables.
namespace tools_test {

class AisBits {
  public:
    AisBits& U(std::uint64_t value, int width) {
        for (int bit = width - 1; bit >= 0; --bit) {
            bits_.push_back(static_cast<char>((value >> bit) & 1u));
        }
        return *this;
    }
    AisBits& S(std::int64_t value, int width) {
        return U(static_cast<std::uint64_t>(value) & ((std::uint64_t{1} << width) - 1u), width);
    }
    // Six-bit ASCII, padded with "@" to `chars` characters.
    AisBits& T(const std::string& text, int chars) {
        for (int i = 0; i < chars; ++i) {
            char c = i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : '@';
            U(static_cast<unsigned char>(c) >= 64 ? static_cast<unsigned>(c - 64)
                                                  : static_cast<unsigned>(c),
              6);
        }
        return *this;
    }
    std::size_t Size() const { return bits_.size(); }

    // The sentences that carry the message, `perFragment` payload characters each.
    std::vector<std::string> Sentences(const std::string& head = "!AIVDM", char channel = 'A',
                                       int sequence = 3, std::size_t perFragment = 60) const {
        std::string armoured;
        for (std::size_t at = 0; at < bits_.size(); at += 6) {
            unsigned value = 0;
            for (std::size_t bit = at; bit < at + 6; ++bit) {
                value = value << 1 | (bit < bits_.size() ? static_cast<unsigned>(bits_[bit]) : 0u);
            }
            armoured.push_back(static_cast<char>(value < 40 ? value + 48 : value + 56));
        }
        const int fill = static_cast<int>((6 - bits_.size() % 6) % 6);
        const std::size_t count = (armoured.size() + perFragment - 1) / perFragment;
        std::vector<std::string> sentences;
        for (std::size_t i = 0; i < count; ++i) {
            const bool last = i + 1 == count;
            std::string body =
                head.substr(1) + "," + std::to_string(count) + "," + std::to_string(i + 1) + "," +
                (count > 1 ? std::to_string(sequence) : std::string()) + "," +
                std::string(1, channel) + "," + armoured.substr(i * perFragment, perFragment) +
                "," + std::to_string(last ? fill : 0);
            unsigned sum = 0;
            for (char c : body) {
                sum ^= static_cast<unsigned char>(c);
            }
            char checksum[4];
            std::snprintf(checksum, sizeof checksum, "*%02X", sum);
            sentences.push_back(head.substr(0, 1) + body + checksum);
        }
        return sentences;
    }

  private:
    std::vector<char> bits_;
};

// A class A position report (type 1) of a vessel at (lat, lon) steaming at `knotsTenths` on
// `courseTenths`, heading not available, as one sentence with its CR LF.
inline std::string ClassAPosition(std::uint32_t mmsi, double lat, double lon, int knotsTenths,
                                  int courseTenths) {
    AisBits bits;
    bits.U(1, 6)
        .U(0, 2)
        .U(mmsi, 30)
        .U(0, 4)
        .S(-128, 8)
        .U(static_cast<unsigned>(knotsTenths), 10)
        .U(1, 1)
        .S(static_cast<std::int64_t>(lon * 600000), 28)
        .S(static_cast<std::int64_t>(lat * 600000), 27)
        .U(static_cast<unsigned>(courseTenths), 12)
        .U(511, 9)
        .U(0, 6)
        .U(0, 2)
        .U(0, 3)
        .U(0, 1)
        .U(0, 19);
    return bits.Sentences().front() + "\r\n";
}

}  // namespace tools_test
