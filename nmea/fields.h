#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "nav/number_text.h"

// Cutting a sentence into its comma-separated fields and reading their values.
namespace nmea {

// The number of "," characters in the text.
int CountCommas(std::string_view text);

// t[a..b]: characters a to b of the text, counted from 1; shorter (or empty) when the text ends
// earlier.
inline std::string_view Chars(std::string_view text, std::size_t first, std::size_t last) {
    if (first > text.size()) {
        return {};
    }
    std::size_t length = last - first + 1;
    if (length > text.size() - (first - 1)) {
        length = text.size() - (first - 1);
    }
    return {text.data() + (first - 1), length};
}

namespace detail {

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                          1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace detail

// The value of a text, with "." as decimal point whatever the locale: the same result as
// nav::ValueOf, with a fast path for the plain decimals that NMEA fields hold. A mantissa of at
// most 15 digits and a power of ten up to 1e22 are both exact doubles, so one correctly rounded
// division gives the same double as a full conversion; anything else (more digits, an exponent,
// leading blanks) goes to nav::ValueOf.
inline double FieldValue(std::string_view text) {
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
    while (p != end && detail::IsDigit(*p)) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        ++digits;
        ++p;
    }
    if (p != end && *p == '.') {
        ++p;
        while (p != end && detail::IsDigit(*p)) {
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
    double value = static_cast<double>(mantissa) / detail::kPowersOfTen[decimals];
    return negative ? -value : value;
}

// A double stored as a single: values beyond the float range become infinities.
float ToSingle(double value);

// The fields of one sentence. Field 0 runs from "$" to the first ","; field k lies between the
// k-th and the (k+1)-th ","; the last field runs from the last "," to the first "*" after it,
// and a sentence without that "*" has no readable last field.
class SentenceFields {
  public:
    static constexpr int kMaxCommas = 15;

    explicit SentenceFields(std::string_view sentence);

    int Commas() const { return commas_; }

    // The decoder reads fields 0 to lastField; a sentence with more commas (a later NMEA
    // version's added fields) ends its last read field at the next "," instead of the "*".
    void SetLastField(int lastField) { lastField_ = lastField; }

    // Field k before the last read one; only valid while k < lastField <= Commas().
    std::string_view operator[](int k) const { return Between(k); }

    // The last read field: false, a run-time failure, when the sentence's final "," is not
    // followed by a "*".
    bool Last(std::string_view& field) const;

  private:
    std::string_view Between(int k) const {
        std::size_t from = k == 0 ? 0 : commaAt_[static_cast<std::size_t>(k - 1)] + 1;
        return {sentence_.data() + from, commaAt_[static_cast<std::size_t>(k)] - from};
    }

    std::string_view sentence_;
    // Left uninitialised: only the entries of the commas found are written and read, and most
    // sentences are discarded at the comma count.
    std::array<std::size_t, kMaxCommas + 1> commaAt_;
    int commas_ = 0;  // all commas, even beyond kMaxCommas
    int lastField_ = 0;
};

}  // namespace nmea
