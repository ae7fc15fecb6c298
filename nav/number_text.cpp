/*
 * Reads numbers from text and writes them back as text. One scanner, NumberLength, decides what
 * counts as a number: IsNumeric asks whether it covers the whole trimmed text, while ValueOf
 * converts just the prefix it measured. The typed variants change a lone comma to a point and then
 * use the same readers. On the writing side FormatFixed, FormatPattern and PlainFloatText all end
 * in AppendFixed, which does the rounding and the signs; ShortestFloatText goes its own way
 * through to_chars. No state is kept between calls.
 */
#include "nav/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace nav {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// No sign is accepted, so -1 cannot be mistaken for a value. The value builds up in an int, which
// holds any nine digits; a count of 0 gives 0.
int DigitsAt(std::string_view text, std::size_t start, std::size_t count) {
    if (start + count > text.size()) {
        return -1;
    }
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool SameLetters(std::string_view a, std::string_view b) {
    // Bytes outside A to Z pass unchanged, so accented letters must match exactly and the locale
    // plays no part.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

namespace {

// The most decimals AppendFixed handles with integers; its 24-character fraction buffer relies on
// this bound too.
constexpr int kMaxIntegerDecimals = 18;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the number at the start of `text` (sign, digits, one ".", exponent), 0 when none.
// `digits` tells whether the mantissa had at least one digit.
size_t NumberLength(std::string_view text, bool& digits) {
    size_t i = 0;
    digits = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            digits = true;
        }
    }
    // Turns away "-", "." and "e5" before an exponent is looked for.
    if (!digits) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // The exponent is scanned ahead with its own index and counts only if a digit follows, so
        // "12e+" has length 2 and reads as 12.
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

// The power of ten of the first significant digit of an unsigned number text that NumberLength
// accepted ("120" is 2, "0.05e3" is 1): far above 0 for a value too large for a double, far
// below for one too small. Exponents beyond a million are held there.
long long DecimalMagnitude(std::string_view number) {
    constexpr long long kExponentLimit = 1000000;
    size_t e = number.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = number.substr(e + 1);
        bool negative = !digits.empty() && digits.front() == '-';
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
            digits.remove_prefix(1);
        }
        for (char c : digits) {
            // Capping at every digit keeps an exponent of any length from overflowing.
            exponent = std::min(exponent * 10 + (c - '0'), kExponentLimit);
        }
        exponent = negative ? -exponent : exponent;
    }
    std::string_view mantissa = number.substr(0, e);
    size_t first = mantissa.find_first_not_of("0.");
    // An all-zero mantissa has no significant digit; the 0 returned makes ValueOf choose 0 rather
    // than infinity.
    if (first == std::string_view::npos) {
        return 0;
    }
    // Without a point, find gives npos and the minimum puts the point after the last digit.
    size_t point = std::min(mantissa.find('.'), mantissa.size());
    // "120" has its first digit at 0 and the point at 3, giving 2. "0.05" has them at 3 and 1,
    // giving -2, which an exponent of 3 raises to 1.
    long long position = first < point ? static_cast<long long>(point - first) - 1
                                       : -static_cast<long long>(first - point);
    return position + exponent;
}

}  // namespace

bool IsNumeric(std::string_view text) {
    text = TrimBlanks(text);
    bool digits = false;
    return !text.empty() && NumberLength(text, digits) == text.size();
}

bool IsFiniteNumber(std::string_view text) {
    return IsNumeric(text) && std::isfinite(ValueOf(text));
}

double ValueOf(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    bool digits = false;
    // Measuring first also keeps out "inf" and "nan", which from_chars would accept; here they
    // have length 0 and read as 0.
    size_t length = NumberLength(text, digits);
    if (length == 0) {
        return 0.0;
    }
    std::string_view number = text.substr(0, length);
    // from_chars takes no leading plus, so the sign is removed here and applied to the result at
    // the end.
    bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-') {
        number.remove_prefix(1);
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone on overflow and underflow: tell them apart by where
        // the first digit stands, not by the exponent's sign, which a long mantissa outweighs.
        value = DecimalMagnitude(number) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    (void)end;
    return negative ? -value : value;
}

std::string TypedNumberText(std::string_view typed) {
    std::string text(typed);
    const std::size_t comma = text.find(',');
    // "1,234" becomes 1.234, but "1,234.5" and "1,2,3" stay as typed: IsNumeric then refuses them
    // and ValueOf stops at the comma, giving 1.
    if (comma != std::string::npos && text.find(',', comma + 1) == std::string::npos &&
        text.find('.') == std::string::npos) {
        text[comma] = '.';
    }
    return text;
}

bool IsTypedNumeric(std::string_view typed) {
    return IsNumeric(TypedNumberText(typed));
}

bool IsTypedFiniteNumber(std::string_view typed) {
    return IsFiniteNumber(TypedNumberText(typed));
}

double TypedValueOf(std::string_view typed) {
    return ValueOf(TypedNumberText(typed));
}

void AppendFixed(std::string& out, double value, int minIntDigits, int decimals) {
    // Must come before the integer conversions below, which are undefined for infinities and NaN.
    if (!std::isfinite(value)) {
        out += std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
        return;
    }
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    // Decimals have to be 0 or more: the divisor below is this scale as an integer and must be at
    // least 1.
    double scale = decimals >= 0 && decimals <= 9 ? kPowers[decimals] : std::pow(10.0, decimals);
    // Rounding the magnitude sends halves away from zero on both sides: -2.25 to one decimal gives
    // 23 units and so "-2.3".
    double scaled = std::floor(std::fabs(value) * scale + 0.5);
    // The units and their divisor must fit an unsigned 64-bit integer, which holds 10^19 but
    // not 10^20; the plain text of a float below about 1e-13 asks for more decimals than that.
    if (scaled >= 9e15 || decimals > kMaxIntegerDecimals) {
        // 9e15 lies just under 2^53, up to which a double holds every whole number exactly. Larger
        // values are left to snprintf, and the buffer has room for the 309 integer digits of the
        // largest double.
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%0*.*f", minIntDigits, decimals, value);
        out += buffer;
        return;
    }
    auto units = static_cast<unsigned long long>(scaled);
    auto divisor = static_cast<unsigned long long>(scale);
    // 3.14159 to two decimals is 314 units; divided by 100 that is 3 whole and 14 hundredths.
    unsigned long long whole = units / divisor;
    unsigned long long fraction = units % divisor;
    // The sign depends on the rounded units, so -0.04 to one decimal is written "0.0".
    if (value < 0 && units != 0) {
        out += '-';
    }
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, whole);
    (void)error;
    int wholeDigits = static_cast<int>(end - digits);
    for (int i = wholeDigits; i < minIntDigits; ++i) {
        out += '0';
    }
    // With no integer digits required, 0.5 is written ".5"; without decimals the zero stays, as
    // the text would otherwise be empty.
    if (!(whole == 0 && minIntDigits == 0 && decimals > 0)) {
        out.append(digits, end);
    }
    if (decimals > 0) {
        out += '.';
        char fractionDigits[24];
        // Filling from the right keeps leading zeros: 5 hundredths become "05".
        for (int i = decimals - 1; i >= 0; --i) {
            fractionDigits[i] = static_cast<char>('0' + fraction % 10);
            fraction /= 10;
        }
        out.append(fractionDigits, static_cast<size_t>(decimals));
    }
}

std::string FormatFixed(double value, int minIntDigits, int decimals) {
    std::string out;
    AppendFixed(out, value, minIntDigits, decimals);
    return out;
}

std::string FormatPattern(double value, std::string_view pattern) {
    size_t last = pattern.find_last_of("0#");
    // A pattern without any placeholder is returned as it stands and the value is not shown.
    if (last == std::string_view::npos) {
        return std::string(pattern);
    }
    std::string_view digits = pattern.substr(0, last + 1);
    std::string_view suffix = pattern.substr(last + 1);
    size_t point = digits.find('.');
    std::string_view whole = digits.substr(0, point);
    int minIntDigits = 0;
    for (char c : whole) {
        // Before the point only "0" forces a digit; after it "0" and "#" alike count as a decimal.
        // "##0.0" thus means at least one integer digit and exactly one decimal.
        minIntDigits += c == '0';
    }
    int decimals =
        point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1);
    std::string out;
    AppendFixed(out, value, minIntDigits, decimals);
    out += suffix;
    return out;
}

std::string ShortestFloatText(float value) {
    char buffer[64];
    // to_chars picks the shorter of fixed and exponent form, so 1e10 comes out as "1e+10";
    // PlainFloatText is the one that avoids exponents.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;
    return std::string(buffer, end);
}

std::string PlainFloatText(float value) {
    if (!std::isfinite(value)) {
        return "0";
    }
    // Zero must leave here because its logarithm below is minus infinity; negative zero also
    // becomes "0".
    if (value == 0.0f) {
        return "0";
    }
    // Seven significant digits, then the fixed form that holds them without an exponent.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    double rounded = std::strtod(buffer, nullptr);
    // The power of ten of the first digit sets the decimals that complete seven digits: 52.37346
    // has magnitude 1 and gets 5, 0.054 has -2 and gets 8. From a million up there are none.
    int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    int decimals = std::max(0, 6 - magnitude);
    std::string text = FormatFixed(rounded, 1, decimals);
    // Zeros are dropped only behind a point, so "1200000" keeps its own while "100.0000" shrinks
    // to "100".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

}  // namespace nav
