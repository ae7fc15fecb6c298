/*
 * Tests a received sentence against its two closing digits, and builds a sentence around a body
 * with those digits added; both fold the bytes with exclusive-or.
 */
#include "nmea/checksum.h"

#include "nmea/assembler.h"
#include "nmea/byte_scan.h"

namespace nmea {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

}  // namespace

bool ChecksumMatches(std::string_view sentence) {
    if (sentence.empty() || !IsSentenceStart(sentence.front())) {
        return false;
    }
    std::size_t star = 0;
    unsigned sum = scan::XorUntilStar(sentence.data() + 1, sentence.size() - 1, star);
    // star counts from the character after the lead, so one is added to index the sentence itself.
    // In "$A*41" star is 1, i is 2, and the size of 5 just meets i + 3.
    std::size_t i = star + 1;
    if (sentence.size() < i + 3) {
        return false;
    }
    int high = HexDigit(sentence[i + 1]);
    int low = HexDigit(sentence[i + 2]);
    return high >= 0 && low >= 0 && static_cast<unsigned>(high * 16 + low) == sum;
}

std::string WithChecksum(std::string_view body) {
    unsigned sum = 0;
    for (char c : body) {
        // Without the cast a negative char would sign-extend and set bits above the two digits
        // written below.
        sum ^= static_cast<unsigned char>(c);
    }
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string sentence;
    sentence.reserve(body.size() + 4);
    sentence += '$';
    sentence += body;
    sentence += '*';
    sentence += kHex[(sum >> 4) & 0xF];
    sentence += kHex[sum & 0xF];
    return sentence;
}

}  // namespace nmea
