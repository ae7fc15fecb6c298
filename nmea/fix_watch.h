#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "nmea/nav_state.h"

// Whether the fix on the live panel is live: while communication runs, a fix is stale once no
// sentence has been decoded for five seconds; and whether the source is waiting for a
// connection. The input sources report here, the main window and the go-to window show it.
namespace nmea {

using WallClock = std::chrono::system_clock;

// The sentences decoded so far: received and not discarded, over the five types.
std::int64_t DecodedSentences(const SentenceCounters& counters);

class FixWatch {
  public:
    static constexpr std::chrono::seconds kStaleAfter{5};

    // Communication started (the counters are 0 again) or stopped.
    void Started(WallClock::time_point now);
    void Stopped();
    // The once-a-second look at the counters: a change is a decoded sentence.
    void Observe(const SentenceCounters& counters, WallClock::time_point now);

    bool Running() const { return running_; }
    // Running, and nothing decoded for kStaleAfter or longer at the last Observe.
    bool Stale() const { return stale_; }
    // When the last sentence was decoded, or when communication started if none has been.
    WallClock::time_point LastNews() const { return lastNews_; }
    bool AnyDecoded() const { return anyDecoded_; }

    // The source waits for a connection (it is retried at `nextAttempt`); `source` names it.
    void Waiting(std::string source, WallClock::time_point nextAttempt);
    void Connected() { waiting_ = false; }
    bool IsWaiting() const { return running_ && waiting_; }
    const std::string& WaitingFor() const { return waitingFor_; }
    WallClock::time_point NextAttempt() const { return nextAttempt_; }

  private:
    bool running_ = false;
    bool stale_ = false;
    bool anyDecoded_ = false;
    std::int64_t decoded_ = 0;
    WallClock::time_point lastNews_{};
    bool waiting_ = false;
    std::string waitingFor_;
    WallClock::time_point nextAttempt_{};
};

// The tooltip texts, given the clock time ("hh:mm:ss") of LastNews or NextAttempt.
std::string StaleText(const FixWatch& watch, std::string_view clock);
std::string WaitingText(const FixWatch& watch, std::string_view clock);
// "N bytes of input dropped" for the bytes the sentence assembly had to drop; empty for none.
std::string DroppedText(std::uint64_t bytes);

}  // namespace nmea
