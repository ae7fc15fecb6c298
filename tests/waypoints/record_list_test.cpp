#include "waypoints/record_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NotLoadedText, CountsInTheSingularAndThePlural) {
    struct Case {
        std::size_t notLoaded;
        std::string text;
    };
    const std::vector<Case> cases{
        {1, "Only 32767 waypoints can be kept; 1 was not loaded"},
        {2, "Only 32767 waypoints can be kept; 2 were not loaded"},
        {32768, "Only 32767 waypoints can be kept; 32768 were not loaded"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(waypoints::NotLoadedText(32767, "waypoints", c.notLoaded), c.text);
    }
}

}  // namespace
