/*
 * Turns a whole numeric text into a float and refuses what the narrower type cannot hold.
 */
#include "settings/setting_values.h"

#include <cmath>
#include <limits>

#include "nav/number_text.h"

namespace settings {

std::optional<float> FloatValue(std::string_view text) {
    if (!nav::IsNumeric(text)) {
        return std::nullopt;
    }
    double value = nav::ValueOf(text);
    // Written as a negation so that NaN is refused too; 1e39 is beyond the largest float, about
    // 3.4e38.
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

}  // namespace settings
