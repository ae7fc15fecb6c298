/*
 * Decides from the sentence counters whether a fix is still fresh, and words the result for
 * display. Started opens a run, Observe compares the decoded total with the one it last saw, and
 * Stopped returns everything to its defaults.
 */
#include "nmea/fix_watch.h"

#include <utility>

namespace nmea {

std::int64_t DecodedSentences(const SentenceCounters& counters) {
    std::int64_t total = 0;
    for (const SentenceCount& count :
         {counters.RMC, counters.RMB, counters.RMA, counters.GGA, counters.VTG}) {
        total += std::int64_t{count.Received} - count.Discarded;
    }
    return total;
}

// The reset also forgets a waiting connection, so Waiting has to come after this call. Counting
// from now gives the source five seconds before its fix is called stale.
void FixWatch::Started(WallClock::time_point now) {
    *this = FixWatch{};
    running_ = true;
    lastNews_ = now;
}

void FixWatch::Stopped() {
    *this = FixWatch{};
}

void FixWatch::Observe(const SentenceCounters& counters, WallClock::time_point now) {
    if (!running_) {
        return;
    }
    const std::int64_t decoded = DecodedSentences(counters);
    if (decoded != decoded_) {
        decoded_ = decoded;
        anyDecoded_ = true;
        lastNews_ = now;
    }
    // Worked out at each look, so news clears it at once; exactly five seconds without any already
    // counts as stale.
    stale_ = now - lastNews_ >= kStaleAfter;
}

void FixWatch::Waiting(std::string source, WallClock::time_point nextAttempt) {
    waiting_ = true;
    waitingFor_ = std::move(source);
    nextAttempt_ = nextAttempt;
}

std::string StaleText(const FixWatch& watch, std::string_view clock) {
    std::string text = watch.AnyDecoded() ? "Fix is stale: no sentence decoded since "
                                          : "No fix: no sentence decoded since the start at ";
    text += clock;
    return text;
}

std::string WaitingText(const FixWatch& watch, std::string_view clock) {
    std::string text = "Waiting for ";
    text += watch.WaitingFor();
    text += ": next attempt at ";
    text += clock;
    return text;
}

std::string DroppedText(std::uint64_t bytes) {
    if (bytes == 0) {
        return {};
    }
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") + " of input dropped";
}

}  // namespace nmea
