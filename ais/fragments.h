#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ais/payload.h"

// The framing of AIS sentences ("!AIVDM,2,1,9,B,<payload>,0*hh") and the joining of a message's
// fragments: by count, number, sequential id and channel, several sequences interleaved on both
// channels, each within a few seconds, in bounded memory.
namespace ais {

struct Fragment {
    bool own = false;   // VDO: the own station
    int count = 0;      // fragments of the message, 1 to 9
    int number = 0;     // this one's, 1 to count
    int sequence = -1;  // the sequential id 0 to 9; -1 when empty (single fragments)
    char channel = 0;   // "A", "B" (or "1", "2"); 0 when empty
    std::string_view payload;
    int fillBits = 0;
};

// The fields of a "VDM" or "VDO" sentence whose checksum was already checked; nullopt for
// another type or a field that does not fit.
std::optional<Fragment> ParseFragment(std::string_view sentence);

struct JoinCounters {
    std::int64_t Discarded = 0;  // fragments of sequences broken, out of order or too old
    std::int64_t Malformed = 0;  // payloads that were no six-bit text
};

class FragmentJoiner {
  public:
    // A sequence not completed within this many seconds of its first fragment is discarded.
    static constexpr double kTimeoutSeconds = 5.0;
    // Sequences held at once: ten sequential ids on two channels, for each of VDM and VDO.
    static constexpr std::size_t kMaxPending = 40;

    // Takes one fragment received at `now` (seconds on a steady clock). Returns the message's
    // payload once its last fragment arrived in order, valid until the next call.
    const Payload* Take(const Fragment& fragment, double now);

    const JoinCounters& Counters() const { return counters_; }
    std::size_t Pending() const;

  private:
    struct Sequence {
        bool used = false;
        bool own = false;
        int sequence = -1;
        char channel = 0;
        int count = 0;
        int received = 0;  // fragments joined so far
        double started = 0.0;
        Payload payload;
    };

    Sequence* Find(const Fragment& fragment);
    Sequence& Free();
    void Drop(Sequence& sequence);
    void DropExpired(double now);

    std::array<Sequence, kMaxPending> pending_{};
    Payload single_;
    JoinCounters counters_;
};

}  // namespace ais
