#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Numbers typed by the user, read from NMEA fields and settings, and shown with the program's
// fixed patterns. "." is the decimal point whatever the locale.
namespace nav {

// Blanks are spaces, tabs, carriage returns and line feeds.
bool IsBlank(char c);
// The text without the blanks at its start and end.
std::string_view TrimBlanks(std::string_view text);
// The number written by `count` decimal digits at `start` of `text` (dates and times read field
// by field), or -1 when one of them is not a digit or the text is too short.
int DigitsAt(std::string_view text, std::size_t start, std::size_t count);
// The same text but for the case of ASCII letters: the settings' names ("TCP", "tcp").
bool SameLetters(std::string_view a, std::string_view b);

// True when the whole text, blanks around it aside, is one decimal number: an optional sign,
// digits with at most one ".", at least one digit, an optional exponent ("1e3"). Empty is not.
bool IsNumeric(std::string_view text);

// IsNumeric, and the value is finite: "1e999" is numeric but no usable course, distance or range.
bool IsFiniteNumber(std::string_view text);

// The value of a text: the number at its start (after leading blanks), 0 when there is none.
// "12.5abc" is 12.5, "abc" and "" are 0, "-4" is -4, "+.5" is 0.5. Out-of-range exponents give
// +-infinity or 0 as the nearest double would, and so do over-long mantissas.
double ValueOf(std::string_view text);

// Numbers the user types into an entry box. Whoever writes decimals with a comma types "27,72":
// a text with exactly one "," and no "." reads as the same text with a "." in the comma's place.
// Files, settings and NMEA fields are read by the functions above, where a "," is no part of a
// number.
std::string TypedNumberText(std::string_view typed);
bool IsTypedNumeric(std::string_view typed);
bool IsTypedFiniteNumber(std::string_view typed);
double TypedValueOf(std::string_view typed);

// Rounds half away from zero to `decimals` places and writes at least `minIntDigits` integer
// digits: FormatFixed(3.14159, 1, 2) is "3.14" ("#0.00"), FormatFixed(7, 2, 0) is "07" ("00").
// A value that rounds to zero has no minus sign.
std::string FormatFixed(double value, int minIntDigits, int decimals);
void AppendFixed(std::string& out, double value, int minIntDigits, int decimals);

// Formats with a pattern of the program's kind: "#0.0", "#0.00", "##0.0", "0.000", "00",
// "000", "00.000", "#0"; text after the last digit placeholder ("#0.0 ") is copied as it is.
std::string FormatPattern(double value, std::string_view pattern);

// The shortest decimal text that reads back to the same 32-bit float ("1.15078", "0.054", "5").
std::string ShortestFloatText(float value);

// A 32-bit float as plain decimal text with up to seven significant digits and no exponent,
// trailing zeros dropped ("1.15078", "52.37346", "0", "-4.25"); the settings file's form.
std::string PlainFloatText(float value);

}  // namespace nav
