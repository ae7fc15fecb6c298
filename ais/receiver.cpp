/*
 * Runs each sentence through checksum, framing, joining and decoding, leaving at the first step
 * that fails or has nothing to give yet. The joiner and the one Message are kept between calls, so
 * the result of one call is overwritten by a later one.
 */
#include "ais/receiver.h"

#include <chrono>

#include "nmea/checksum.h"

namespace ais {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const Message* AisReceiver::Take(std::string_view sentence, double now) {
    ++counters_.Sentences;
    if (!nmea::ChecksumMatches(sentence)) {
        ++counters_.BadChecksum;
        return nullptr;
    }
    const std::optional<Fragment> fragment = ParseFragment(sentence);
    if (!fragment) {
        ++counters_.NotAis;
        return nullptr;
    }
    const Payload* payload = joiner_.Take(*fragment, now);
    // Not counted here: the sequence is still incomplete, or the joiner has counted the loss
    // itself.
    if (payload == nullptr) {
        return nullptr;
    }
    // Has to precede DecodeMessage, which keeps this flag while it resets the rest.
    message_.Own = fragment->own;
    switch (DecodeMessage(*payload, message_)) {
        case DecodeStatus::Decoded:
            break;
        case DecodeStatus::NotUsed:
            ++counters_.NotUsed;
            return nullptr;
        case DecodeStatus::Short:
            ++counters_.Short;
            return nullptr;
    }
    ++counters_.Messages;
    if (message_.Type >= 0 && static_cast<std::size_t>(message_.Type) < counters_.ByType.size()) {
        ++counters_.ByType[static_cast<std::size_t>(message_.Type)];
    }
    return &message_;
}

}  // namespace ais
