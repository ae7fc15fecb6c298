/*
 * Checks that a text becomes a float only if the whole of it, apart from blanks around it, is a
 * number in range.
 */
#include "settings/setting_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(FloatValue, WholeTextNumbersAFloatCanHold) {
    struct Case {
        std::string text;
        std::optional<float> value;
    };
    const std::vector<Case> cases{
        {"1.5", 1.5f},           {"-33.8568", -33.8568f}, {" 2 ", 2.0f},
        {"12abc", std::nullopt}, {"", std::nullopt},      {"1e39", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(settings::FloatValue(c.text), c.value) << c.text;
    }
}

}  // namespace
