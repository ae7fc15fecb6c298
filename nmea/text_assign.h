#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

// Storing field texts and labels into strings that already have their capacity, without the
// general assign's overlap handling: the sources are views into the sentence, never into the
// string being written.
namespace nmea {

// n bytes, N <= n <= 2N, as two overlapping fixed-size moves: its first and its last N.
template <std::size_t N>
void CopyEnds(char* to, const char* from, std::size_t n) {
    char head[N];
    char tail[N];
    std::memcpy(head, from, N);
    std::memcpy(tail, from + n - N, N);
    std::memcpy(to, head, N);
    std::memcpy(to + n - N, tail, N);
}

// Copies n bytes; fields and labels are mostly under 16 bytes, where a few fixed-size moves beat
// a call of the library's memcpy.
inline void CopySmall(char* to, const char* from, std::size_t n) {
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        CopyEnds<8>(to, from, n);
    } else if (n >= 4) {
        CopyEnds<4>(to, from, n);
    } else if (n > 0) {
        char first = from[0];
        char middle = from[n / 2];
        char last = from[n - 1];
        to[0] = first;
        to[n / 2] = middle;
        to[n - 1] = last;
    }
}

// The library's resize is a call even when nothing changes; a field mostly keeps its length
// from one sentence to the next.
inline void SetSize(std::string& out, std::size_t size) {
    if (out.size() != size) {
        out.resize(size);
    }
}

// out = text. `text` must not view `out`.
inline void AssignText(std::string& out, std::string_view text) {
    SetSize(out, text.size());
    CopySmall(out.data(), text.data(), text.size());
}

// Eight characters packed into one number, the first in the lowest byte.
constexpr std::uint64_t PackEight(char c0, char c1, char c2, char c3, char c4, char c5, char c6,
                                  char c7) {
    std::uint64_t packed = 0;
    for (char c : {c7, c6, c5, c4, c3, c2, c1, c0}) {
        packed = packed << 8 | static_cast<unsigned char>(c);
    }
    return packed;
}

// out = the eight packed characters, stored at once: a reader that copies them right after
// then takes them from that one store instead of waiting for eight single ones.
inline void AssignEight(std::string& out, std::uint64_t packed) {
    SetSize(out, 8);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(out.data(), &packed, 8);
    } else {
        for (std::size_t i = 0; i < 8; ++i) {
            out[i] = static_cast<char>(packed >> (8 * i));
        }
    }
}

// out = the parts one after the other. No part may view `out`.
inline void AssignJoined(std::string& out, std::initializer_list<std::string_view> parts) {
    std::size_t total = 0;
    for (std::string_view part : parts) {
        total += part.size();
    }
    SetSize(out, total);
    char* at = out.data();
    for (std::string_view part : parts) {
        CopySmall(at, part.data(), part.size());
        at += part.size();
    }
}

}  // namespace nmea
