#pragma once

#include <optional>
#include <string_view>

namespace settings {

// The whole text as a number, when a 32-bit float can hold it: the one test of a real value for
// the settings file and the setup dialog alike.
std::optional<float> FloatValue(std::string_view text);

}  // namespace settings
