/*
 * Checks that KapChartName takes the NA field from the first BSB or NOS line of a KAP header,
 * continuation lines included.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "chart/kap_header.h"

namespace {

TEST(KapChartName, ReadsTheNameFieldOfTheFirstChartLine) {
    struct Case {
        const char* name;
        std::string head;
        std::optional<std::string> chartName;
    };
    // A first chart line without a name ends the search, even if a later one has it. The Ctrl-Z
    // case passes its length, 9 + 1 + 1 + 11 = 22 bytes, because the zero byte would otherwise cut
    // the string before the BSB text.
    const std::vector<Case> cases{
        {"after comments and the version",
         "! made by hand\r\nVER/3.0\r\nBSB/NA=Bay,NU=1,RA=2,2\r\n", "Bay"},
        {"not the first field, blanks around", "BSB/NU=12, NA= Outer harbour ,RA=2,2\r\n",
         "Outer harbour"},
        {"a NOS line", "NOS/NA=Sound,NU=7\r\n", "Sound"},
        {"on a continuation line", "BSB/NU=1,RA=10,10,\r\n    NA=Channel,DU=254\r\n", "Channel"},
        {"line feeds only", "VER/2.0\nBSB/NA=Reef,NU=3\n", "Reef"},
        {"the first chart line counts", "BSB/NU=1\r\nNOS/NA=Later\r\n", std::nullopt},
        {"empty name", "BSB/NA=,NU=1\r\n", std::nullopt},
        {"none before the Ctrl-Z", std::string("VER/3.0\r\n\x1a\0BSB/NA=Data", 22), std::nullopt},
        {"no chart line", "VER/3.0\r\nKNP/SC=5000\r\n", std::nullopt},
        {"a field that only starts like it", "BSB/NAME=Bay\r\n", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chart::KapChartName(c.head), c.chartName) << c.name;
    }
}

}  // namespace
