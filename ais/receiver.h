#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "ais/fragments.h"
#include "ais/messages.h"

// From "!" sentences to AIS messages: the checksum (always checked), the framing, the joining
// of fragments and the message layouts, each failure counted.
namespace ais {

struct ReceiverCounters {
    std::int64_t Sentences = 0;    // "!" sentences taken
    std::int64_t BadChecksum = 0;  // missing or wrong checksum: dropped
    std::int64_t NotAis = 0;       // not VDM or VDO, or fields that do not fit
    std::int64_t Messages = 0;     // messages decoded
    std::int64_t NotUsed = 0;      // complete messages of types not read here
    std::int64_t Short = 0;        // complete messages too short for their type
    // Decoded messages per type (index 0 to 27).
    std::array<std::int64_t, 28> ByType{};
};

// Seconds on the steady clock: the scale of `now` below.
double SteadySeconds();

class AisReceiver {
  public:
    // Takes one complete "!" sentence (no line end) received at `now` (seconds, steady clock).
    // Returns the decoded message when this sentence completed one, valid until the next call.
    const Message* Take(std::string_view sentence, double now);

    const ReceiverCounters& Counters() const { return counters_; }
    const JoinCounters& FragmentCounters() const { return joiner_.Counters(); }
    std::size_t PendingSequences() const { return joiner_.Pending(); }

  private:
    FragmentJoiner joiner_;
    Message message_;
    ReceiverCounters counters_;
};

}  // namespace ais
