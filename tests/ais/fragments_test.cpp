/*
 * Checks how AIS sentences are split into fragments and how fragments are joined into one payload.
 * ParseFragment turns a sentence into a Fragment or refuses it; FragmentJoiner::Take gets
 * fragments with a time in seconds and returns the payload once the last part is in, otherwise
 * null. The joiner tests build their fragments with Piece, without sentences, and read results
 * through Joined. Fragments that cannot be used show up in the joiner's counters.
 */
#include "ais/fragments.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ais::Fragment;
using ais::FragmentJoiner;

// Builds a fragment directly, so a joiner test depends neither on sentence syntax nor on
// checksums. A sequence of -1 stands for an empty field, as ParseFragment reports it.
Fragment Piece(int count, int number, int sequence, char channel, const char* payload, int fill = 0,
               bool own = false) {
    Fragment f;
    f.own = own;
    f.count = count;
    f.number = number;
    f.sequence = sequence;
    f.channel = channel;
    f.payload = payload;
    f.fillBits = fill;
    return f;
}

// The joined message's bits as six-bit values, "-" when nothing completed.
std::string Joined(const ais::Payload* payload) {
    if (payload == nullptr) {
        return "-";
    }
    std::string text;
    // Takes whole groups of six only; one to five bits left at the end are not shown. Each value
    // is followed by a blank, hence "9 " in the expectations.
    for (std::size_t at = 0; at + 6 <= payload->BitCount(); at += 6) {
        text += std::to_string(payload->Unsigned(at, 6)) + " ";
    }
    return text;
}

TEST(ParseFragment, ReadsTheFramingFields) {
    std::optional<Fragment> f =
        ais::ParseFragment("!AIVDM,2,1,9,B,55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?1,0*2A");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->own);
    EXPECT_EQ(f->count, 2);
    EXPECT_EQ(f->number, 1);
    EXPECT_EQ(f->sequence, 9);
    EXPECT_EQ(f->channel, 'B');
    EXPECT_EQ(f->payload, "55R3Vn82=ILTQ3KKS>1<D60Dq@E918U<F222221J1`?1");
    EXPECT_EQ(f->fillBits, 0);
    // An empty sequential id reads as -1 and an empty channel as 0. The checksum of this text
    // would be 1B, not 00: ParseFragment wants the checksum part to be there but does not compare
    // its value.
    std::optional<Fragment> own = ais::ParseFragment("!ABVDO,1,1,,,13u,2*00");
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->own);
    EXPECT_EQ(own->sequence, -1);
    EXPECT_EQ(own->channel, 0);
    EXPECT_EQ(own->fillBits, 2);
}

// As 00 is accepted as a checksum above, these are refused for their form or fields. The last one
// starts with $ where the accepted sentences start with !.
TEST(ParseFragment, RefusesFieldsThatDoNotFit) {
    for (const char* sentence : {
             "!AIVDM,1,1,,A,13u,0",           // no checksum part
             "!AIGSV,1,1,,A,13u,0*00",        // not VDM or VDO
             "!AIVDM,0,1,,A,13u,0*00",        // no fragments
             "!AIVDM,2,3,1,A,13u,0*00",       // number beyond count
             "!AIVDM,1,1,,A,13u,6*00",        // six fill bits
             "!AIVDM,1,1,,AB,13u,0*00",       // two channels
             "!AIVDM,1,1,x,A,13u,0*00",       // a sequential id that is no digit
             "!AIVDM,1,1,,A,13u,0,extra*00",  // a field too many
             "!AIVDM,1,1,,A,13u*00",          // no fill field
             "$GPVDM,1,1,,A,13u,0*00",
         }) {
        EXPECT_FALSE(ais::ParseFragment(sentence)) << sentence;
    }
}

// Sequence 1 is open three times at once: on channel A, on channel B and as own traffic on A. Each
// second part has to find its own first part, so a key without channel, sequence or the own flag
// would mix the values.
TEST(FragmentJoiner, InterleavedSequencesOnBothChannelsAreJoinedApart) {
    FragmentJoiner joiner;
    EXPECT_EQ(Joined(joiner.Take(Piece(2, 1, 1, 'A', "1"), 0.0)), "-");
    EXPECT_EQ(Joined(joiner.Take(Piece(2, 1, 1, 'B', "2"), 0.1)), "-");
    EXPECT_EQ(Joined(joiner.Take(Piece(3, 1, 2, 'A', "3"), 0.2)), "-");
    EXPECT_EQ(Joined(joiner.Take(Piece(1, 1, -1, 'A', "9"), 0.3)), "9 ");  // a single between
    EXPECT_EQ(Joined(joiner.Take(Piece(2, 1, 1, 'A', "4", 0, true), 0.3)), "-");  // VDO apart
    EXPECT_EQ(Joined(joiner.Take(Piece(2, 2, 1, 'B', "5"), 0.4)), "2 5 ");
    EXPECT_EQ(Joined(joiner.Take(Piece(3, 2, 2, 'A', "6"), 0.5)), "-");
    EXPECT_EQ(Joined(joiner.Take(Piece(2, 2, 1, 'A', "7"), 0.6)), "1 7 ");
    EXPECT_EQ(Joined(joiner.Take(Piece(3, 3, 2, 'A', "8"), 0.7)), "3 6 8 ");
    EXPECT_EQ(Joined(joiner.Take(Piece(2, 2, 1, 'A', "w", 0, true), 0.8)), "4 63 ");
    EXPECT_EQ(joiner.Counters().Discarded, 0);
    EXPECT_EQ(joiner.Pending(), 0u);
}

// Discarded counts fragments, not messages. A second part without a first costs 1 and the first
// that follows just waits; a gap, a different count or a late part costs the waiting fragment and
// the new one, 2. A repeated first part replaces the waiting one, which costs 1.
TEST(FragmentJoiner, OutOfOrderOrLateFragmentsAreDiscardedAndCounted) {
    struct Case {
        const char* name;
        std::vector<Fragment> pieces;
        std::vector<double> times;
        std::int64_t discarded;
    };
    const std::vector<Case> cases{
        {"second before first", {Piece(2, 2, 1, 'A', "2"), Piece(2, 1, 1, 'A', "1")}, {0, 0}, 1},
        {"third after first", {Piece(3, 1, 1, 'A', "1"), Piece(3, 3, 1, 'A', "3")}, {0, 0}, 2},
        {"first twice", {Piece(2, 1, 1, 'A', "1"), Piece(2, 1, 1, 'A', "1")}, {0, 0}, 1},
        {"other count", {Piece(2, 1, 1, 'A', "1"), Piece(3, 2, 1, 'A', "2")}, {0, 0}, 2},
        {"too late", {Piece(2, 1, 1, 'A', "1"), Piece(2, 2, 1, 'A', "2")}, {0, 5.5}, 2},
    };
    for (const Case& c : cases) {
        FragmentJoiner joiner;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(joiner.Take(c.pieces[i], c.times[i]), nullptr) << c.name;
        }
        EXPECT_EQ(joiner.Counters().Discarded, c.discarded) << c.name;
    }
    // In time, the same pair completes.
    FragmentJoiner joiner;
    joiner.Take(Piece(2, 1, 1, 'A', "1"), 0.0);
    EXPECT_EQ(Joined(joiner.Take(Piece(2, 2, 1, 'A', "2"), 4.9)), "1 2 ");
}

TEST(FragmentJoiner, PendingSequencesAreBounded) {
    FragmentJoiner joiner;
    for (int i = 0; i < 1000; ++i) {
        // The remainders by 10 and 7 give 70 different pairs of sequence and channel, and all
        // arrive within one second, so age removes none of them.
        joiner.Take(Piece(2, 1, i % 10, static_cast<char>('A' + i % 7), "1"), i * 0.001);
    }
    EXPECT_EQ(joiner.Pending(), FragmentJoiner::kMaxPending);
    EXPECT_EQ(joiner.Counters().Discarded, 1000 - std::int64_t{FragmentJoiner::kMaxPending});
    // Old sequences are cleared inside Take, whatever fragment it is given; Pending gets no time
    // and cannot do it.
    joiner.Take(Piece(1, 1, -1, 'A', "1"), 100.0);  // every pending one is too old by now
    EXPECT_EQ(joiner.Pending(), 0u);
}

TEST(FragmentJoiner, APayloadThatIsNoSixBitTextIsCountedAsMalformed) {
    FragmentJoiner joiner;
    EXPECT_EQ(joiner.Take(Piece(1, 1, -1, 'A', "1x"), 0.0), nullptr);
    joiner.Take(Piece(2, 1, 1, 'A', "1"), 0.0);
    EXPECT_EQ(joiner.Take(Piece(2, 2, 1, 'A', "{"), 0.0), nullptr);
    // Three fragments went in and each is counted once: two with a bad character as malformed, the
    // sound first part as discarded.
    EXPECT_EQ(joiner.Counters().Malformed, 2);
    EXPECT_EQ(joiner.Counters().Discarded, 1);
}

}  // namespace
