#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Sixteen characters at a time: sentence assembly and field cutting look at every character of
// the stream. Each scan has a plain loop for the tail and for targets without SSE2, and never
// reads outside [text, text + length).
namespace nmea::scan {

#if defined(__SSE2__)
inline constexpr std::size_t kBlock = 16;

// One bit per character of the block at `text`, set where the character is one of `targets`.
template <typename... Chars>
std::uint32_t BlockMask(const char* text, Chars... targets) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, _mm_set1_epi8(targets)))), ...);
    return static_cast<std::uint32_t>(_mm_movemask_epi8(hits));
}
#endif

// The offset of the first of `targets`, or `length` when there is none.
template <char... Targets>
std::size_t FindFirstOf(const char* text, std::size_t length) {
    std::size_t at = 0;
#if defined(__SSE2__)
    for (; at + kBlock <= length; at += kBlock) {
        if (std::uint32_t stops = BlockMask(text + at, Targets...)) {
            return at + static_cast<std::size_t>(std::countr_zero(stops));
        }
    }
    if (at < length && length >= kBlock) {
        // The last block again, ending at the text's end, without the characters already seen.
        std::size_t last = length - kBlock;
        std::uint32_t stops = BlockMask(text + last, Targets...) >> (at - last);
        return stops ? at + static_cast<std::size_t>(std::countr_zero(stops)) : length;
    }
#endif
    for (; at < length; ++at) {
        if (((text[at] == Targets) || ...)) {
            return at;
        }
    }
    return length;
}

// The offset of the first sentence start ("$", or "!" of an encapsulated sentence such as
// AIS), or `length` when there is none.
inline std::size_t FindSentenceStart(const char* text, std::size_t length) {
    return FindFirstOf<'$', '!'>(text, length);
}

// The offset of the first sentence start or carriage return, or `length` when there is none.
inline std::size_t FindSentenceStop(const char* text, std::size_t length) {
    return FindFirstOf<'$', '!', '\r'>(text, length);
}

// The same, a line feed also ending a sentence.
inline std::size_t FindSentenceOrLineStop(const char* text, std::size_t length) {
    return FindFirstOf<'$', '!', '\r', '\n'>(text, length);
}

// Calls note(offset) for every "," in order.
template <typename Note>
void ForEachComma(const char* text, std::size_t length, Note note) {
    std::size_t at = 0;
#if defined(__SSE2__)
    for (; at + kBlock <= length; at += kBlock) {
        for (std::uint32_t commas = BlockMask(text + at, ','); commas != 0; commas &= commas - 1) {
            note(at + static_cast<std::size_t>(std::countr_zero(commas)));
        }
    }
    if (at < length && length >= kBlock) {
        // The last block again, ending at the text's end, without the characters already seen.
        std::size_t last = length - kBlock;
        for (std::uint32_t commas = BlockMask(text + last, ',') >> (at - last); commas != 0;
             commas &= commas - 1) {
            note(at + static_cast<std::size_t>(std::countr_zero(commas)));
        }
        return;
    }
#endif
    for (; at < length; ++at) {
        if (text[at] == ',') {
            note(at);
        }
    }
}

// The exclusive-or of the characters before the first "*" (or of all of them); `star` becomes
// the offset of that "*", or `length`.
inline unsigned XorUntilStar(const char* text, std::size_t length, std::size_t& star) {
    std::size_t at = 0;
    unsigned sum = 0;
#if defined(__SSE2__)
    __m128i folded = _mm_setzero_si128();
    for (; at + kBlock <= length; at += kBlock) {
        if (BlockMask(text + at, '*') != 0) {
            break;
        }
        folded =
            _mm_xor_si128(folded, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)));
    }
    alignas(16) unsigned char bytes[kBlock];
    _mm_store_si128(reinterpret_cast<__m128i*>(bytes), folded);
    for (unsigned char byte : bytes) {
        sum ^= byte;
    }
#endif
    for (; at < length && text[at] != '*'; ++at) {
        sum ^= static_cast<unsigned char>(text[at]);
    }
    star = at;
    return sum;
}

}  // namespace nmea::scan
