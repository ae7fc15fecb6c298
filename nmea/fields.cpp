/*
 * Records where the commas of a sentence are in one pass, so that fields can later be handed out
 * as views without searching again. The views point into the caller's sentence, whose characters
 * must outlive them. SetLastField has to come before Last, because it decides whether the last
 * field ends at a comma or at the star.
 */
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

float ToSingle(double value) {
    // A double outside the float range has no defined cast, so it is caught first; NaN fails both
    // comparisons and is cast.
    if (value > FLT_MAX) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -FLT_MAX) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

SentenceFields::SentenceFields(std::string_view sentence) : sentence_(sentence) {
    int commas = 0;  // a local count stays in a register
    scan::ForEachComma(sentence.data(), sentence.size(), [this, &commas](std::size_t at) {
        // Sixteen positions fit; further commas are only counted.
        if (commas <= kMaxCommas) {
            commaAt_[static_cast<std::size_t>(commas)] = at;
        }
        ++commas;
    });
    commas_ = commas;
}

bool SentenceFields::Last(std::string_view& field) const {
    if (commas_ == 0 || commas_ > kMaxCommas + 1) {
        return false;
    }
    std::size_t lastComma = commaAt_[static_cast<std::size_t>(commas_ - 1)];
    // The star is required even when the field itself ends at a comma.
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
