#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

// The computer's date and time, as the RMA decoder (local) and the GGA decoder (UTC) take it.
// Injected so that tests and the companion tool can fix it.
namespace nmea {

struct LocalDateTime {
    int Year = 2000;  // e.g. 2026
    int Month = 1;    // 1 to 12
    int Day = 1;      // 1 to 31
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
};

using Clock = std::function<LocalDateTime()>;

// Reads the system clock on every call: the local date and time, or UTC.
LocalDateTime ReadLocalClock();
LocalDateTime ReadUtcClock();

// A real clock for the decoders: converts only when the second has changed, so a backlog of
// sentences costs one time() call each.
class CachedClock {
  public:
    using Convert = LocalDateTime (*)(std::time_t);
    explicit CachedClock(Convert convert) : convert_(convert) {}
    LocalDateTime operator()();

  private:
    Convert convert_;
    std::time_t second_ = -1;
    LocalDateTime cached_;
};

// The computer's local date and time.
class LocalClock : public CachedClock {
  public:
    LocalClock();
};

// The computer's clock in UTC, the time scale of the receiver's fixes.
class UtcClock : public CachedClock {
  public:
    UtcClock();
};

// "hh:mm:ss" and "dd-mm-yy", replacing the text.
void SetTimeText(std::string& out, const LocalDateTime& now);
void SetDateText(std::string& out, const LocalDateTime& now);
// "dd-mm-yy", `separator`, "hh:mm:ss": the name a waypoint gets when it is given none.
std::string DateTimeText(const LocalDateTime& now, std::string_view separator);

}  // namespace nmea
