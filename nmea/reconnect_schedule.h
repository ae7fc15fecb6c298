#pragma once

#include <chrono>

namespace nmea {

// How long a network source (or a serial receiver that went away) waits before it tries again:
// 1 s after the first failure, doubling after each further one, never more than 30 s, back to
// 1 s once a connection has been made.
class ReconnectSchedule {
  public:
    static constexpr std::chrono::seconds kFirstDelay{1};
    static constexpr std::chrono::seconds kLongestDelay{30};

    // A connection failed or dropped: the delay before the next attempt.
    std::chrono::seconds NextDelay();
    // A connection was made.
    void Connected() { failures_ = 0; }
    // Failures since the last connection.
    int Failures() const { return failures_; }

  private:
    int failures_ = 0;
};

}  // namespace nmea
