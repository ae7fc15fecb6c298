#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Cutting a sentence into its comma-separated fields and reading their values.
namespace nmea {

// The number of "," characters in the text.
int CountCommas(std::string_view text);

// t[a..b]: characters a to b of the text, counted from 1; shorter (or empty) when the text ends
// earlier.
std::string_view Chars(std::string_view text, std::size_t first, std::size_t last);

// The value of a text, with "." as decimal point whatever the locale: the same result as
// nav::ValueOf, with a fast path for the plain decimals that NMEA fields hold.
double FieldValue(std::string_view text);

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
    std::string_view Between(int k) const;

    std::string_view sentence_;
    std::array<std::size_t, kMaxCommas + 1> commaAt_{};
    int commas_ = 0;  // all commas, even beyond kMaxCommas
    int lastField_ = 0;
};

}  // namespace nmea
