/*
 * Splits AIS sentences into their fields and joins multi-part messages into one payload.
 * ParseFragment turns a sentence into a Fragment, whose payload is a view into that sentence, so
 * the text must outlive its use. FragmentJoiner::Take then either answers at once for a
 * single-fragment message or collects the parts in a fixed array of places, giving back the
 * payload with the last part. Each sequence accepts its fragments strictly in order, and whatever
 * is given up is counted.
 */
#include "ais/fragments.h"

namespace ais {
namespace {

// The next comma-separated field of `rest`, which loses it and its comma.
std::string_view NextField(std::string_view& rest) {
    std::size_t comma = rest.find(',');
    std::string_view field = rest.substr(0, comma);
    // Once the text runs out, further calls yield empty fields, so a missing number becomes -1 in
    // Digit and fails the check at the end of ParseFragment.
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    return field;
}

// A field of one digit; -1 otherwise.
int Digit(std::string_view field) {
    return field.size() == 1 && field[0] >= '0' && field[0] <= '9' ? field[0] - '0' : -1;
}

}  // namespace

std::optional<Fragment> ParseFragment(std::string_view sentence) {
    // !ccVDM,count,number,sequence,channel,payload,fill*hh
    std::size_t star = sentence.rfind('*');
    if (sentence.size() < 6 || sentence[0] != '!' || star == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view rest = sentence.substr(0, star);
    std::string_view address = NextField(rest);
    // "!" with two talker characters and three type characters; any talker is accepted.
    if (address.size() != 6) {
        return std::nullopt;
    }
    std::string_view type = address.substr(3);
    if (type != "VDM" && type != "VDO") {
        return std::nullopt;
    }
    Fragment fragment;
    fragment.own = type == "VDO";
    fragment.count = Digit(NextField(rest));
    fragment.number = Digit(NextField(rest));
    std::string_view sequence = NextField(rest);
    // An empty id is allowed and becomes -1; a bad one also becomes -1, which is why the check
    // below looks at the text too.
    fragment.sequence = sequence.empty() ? -1 : Digit(sequence);
    std::string_view channel = NextField(rest);
    fragment.channel = channel.size() == 1 ? channel[0] : 0;
    fragment.payload = NextField(rest);
    fragment.fillBits = Digit(NextField(rest));
    const bool fits = fragment.count >= 1 && fragment.number >= 1 &&
                      fragment.number <= fragment.count &&
                      (sequence.empty() || fragment.sequence >= 0) && channel.size() <= 1 &&
                      fragment.fillBits >= 0 && fragment.fillBits <= 5 && rest.empty();
    if (!fits) {
        return std::nullopt;
    }
    return fragment;
}

std::size_t FragmentJoiner::Pending() const {
    std::size_t used = 0;
    for (const Sequence& sequence : pending_) {
        used += sequence.used ? 1 : 0;
    }
    return used;
}

FragmentJoiner::Sequence* FragmentJoiner::Find(const Fragment& fragment) {
    for (Sequence& sequence : pending_) {
        if (sequence.used && sequence.own == fragment.own &&
            sequence.sequence == fragment.sequence && sequence.channel == fragment.channel) {
            return &sequence;
        }
    }
    return nullptr;
}

// Gives up a sequence: the fragments already joined count as discarded and its place becomes free.
void FragmentJoiner::Drop(Sequence& sequence) {
    counters_.Discarded += sequence.received;
    sequence.used = false;
}

void FragmentJoiner::DropExpired(double now) {
    for (Sequence& sequence : pending_) {
        // Written as a negation so that a time that is not a number also expires the sequence.
        if (sequence.used && !(now - sequence.started <= kTimeoutSeconds)) {
            Drop(sequence);
        }
    }
}

// A free place, the oldest sequence making room when none is.
FragmentJoiner::Sequence& FragmentJoiner::Free() {
    Sequence* oldest = &pending_[0];
    for (Sequence& sequence : pending_) {
        if (!sequence.used) {
            return sequence;
        }
        if (sequence.started < oldest->started) {
            oldest = &sequence;
        }
    }
    Drop(*oldest);
    return *oldest;
}

const Payload* FragmentJoiner::Take(const Fragment& fragment, double now) {
    // Comes before Find, so that a reused sequential id cannot continue a sequence that is too
    // old.
    DropExpired(now);
    if (fragment.count == 1) {
        single_.Clear();
        if (!single_.Append(fragment.payload, fragment.fillBits)) {
            ++counters_.Malformed;
            return nullptr;
        }
        return &single_;
    }
    Sequence* sequence = Find(fragment);
    if (fragment.number == 1) {
        if (sequence != nullptr) {
            Drop(*sequence);  // never completed: its first fragment is repeated
        }
        sequence = &Free();
        *sequence = Sequence{};
        sequence->used = true;
        sequence->own = fragment.own;
        sequence->sequence = fragment.sequence;
        sequence->channel = fragment.channel;
        sequence->count = fragment.count;
        // Later fragments do not renew this time; the limit covers the whole sequence.
        sequence->started = now;
    } else if (sequence == nullptr || fragment.number != sequence->received + 1 ||
               fragment.count != sequence->count) {
        // Out of order, or the rest of a sequence whose start was lost: all of it goes.
        if (sequence != nullptr) {
            Drop(*sequence);
        }
        ++counters_.Discarded;
        return nullptr;
    }
    if (!sequence->payload.Append(fragment.payload, fragment.fillBits)) {
        // The fragments joined earlier count as discarded, the failing one as malformed.
        Drop(*sequence);
        ++counters_.Malformed;
        return nullptr;
    }
    ++sequence->received;
    if (sequence->received < sequence->count) {
        return nullptr;
    }
    // Freed without Drop, because these fragments were used and must not count as discarded. The
    // payload stays in the place until a new sequence takes it over.
    sequence->used = false;
    return &sequence->payload;
}

}  // namespace ais
