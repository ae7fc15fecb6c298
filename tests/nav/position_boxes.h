#pragma once

#include "nav/coordinates.h"

namespace nav_test {

// The six texts of a position entry group, in the order of the boxes.
inline nav::PositionBoxes Boxes(const char* latd, const char* latm, const char* latns,
                                const char* lond, const char* lonm, const char* lonwe) {
    return {latd, latm, latns, lond, lonm, lonwe};
}

}  // namespace nav_test
