#include "nmea/reconnect_schedule.h"

#include <algorithm>

namespace nmea {

std::chrono::seconds ReconnectSchedule::NextDelay() {
    std::chrono::seconds delay = kFirstDelay;
    // Doubling stops once the longest delay is reached, so the shift never overflows.
    for (int i = 0; i < failures_ && delay < kLongestDelay; ++i) {
        delay *= 2;
    }
    ++failures_;
    return std::min(delay, kLongestDelay);
}

}  // namespace nmea
