#include "nmea/fields.h"

#include <cfloat>
#include <cstdint>
#include <limits>

#include "nav/number_text.h"
#include "nmea/byte_scan.h"

namespace nmea {

int CountCommas(std::string_view text) {
    int count = 0;
    scan::ForEachComma(text.data(), text.size(), [&count](std::size_t) { ++count; });
    return count;
}

std::string_view Chars(std::string_view text, std::size_t first, std::size_t last) {
    if (first > text.size()) {
        return {};
    }
    return text.substr(first - 1, last - first + 1);
}

namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// A mantissa of at most 15 digits and a power of ten up to 1e22 are both exact doubles, so one
// correctly rounded division gives the same double as a full conversion. Anything else (more
// digits, an exponent, leading blanks) goes to the general routine.
double FieldValue(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int decimals = 0;
    while (p != end && IsDigit(*p)) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        ++digits;
        ++p;
    }
    if (p != end && *p == '.') {
        ++p;
        while (p != end && IsDigit(*p)) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            ++digits;
            ++decimals;
            ++p;
        }
    }
    if (digits > 15 || (p != end && (*p == 'e' || *p == 'E' || *p == ' ' || *p == '\t' ||
                                     *p == '\r' || *p == '\n'))) {
        return nav::ValueOf(text);
    }
    if (digits == 0) {
        return 0.0;
    }
    double value = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    return negative ? -value : value;
}

float ToSingle(double value) {
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

SentenceFields::SentenceFields(std::string_view sentence) : sentence_(sentence) {
    scan::ForEachComma(sentence.data(), sentence.size(), [this](std::size_t at) {
        if (commas_ <= kMaxCommas) {
            commaAt_[static_cast<std::size_t>(commas_)] = at;
        }
        ++commas_;
    });
}

std::string_view SentenceFields::Between(int k) const {
    std::size_t from = k == 0 ? 0 : commaAt_[static_cast<std::size_t>(k - 1)] + 1;
    return sentence_.substr(from, commaAt_[static_cast<std::size_t>(k)] - from);
}

bool SentenceFields::Last(std::string_view& field) const {
    if (commas_ == 0 || commas_ > kMaxCommas + 1) {
        return false;
    }
    std::size_t lastComma = commaAt_[static_cast<std::size_t>(commas_ - 1)];
    std::size_t star = sentence_.find('*', lastComma + 1);
    if (star == std::string_view::npos) {
        return false;
    }
    if (lastField_ < commas_) {
        field = Between(lastField_);
    } else {
        field = sentence_.substr(lastComma + 1, star - lastComma - 1);
    }
    return true;
}

}  // namespace nmea
