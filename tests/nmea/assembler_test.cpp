/*
 * Checks how a stream of characters is cut into sentences and how text that does not fit is
 * dropped and counted. Append only queues text in CommBuffer; AssembleSentences cuts it, and
 * AssembleText does both for text in a caller's buffer. A finished sentence goes to the recorder,
 * if one is set, and then to the handler. The fixture copies what the callbacks receive into
 * vectors, which the tests compare with the sentences they expect. An unfinished sentence stays in
 * the assembler between calls, so tests that loop over one assembler need each pass to end with a
 * closed sentence.
 */
#include "nmea/assembler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The assembler does not compare checksums: tests below feed it sentences ending in "*00", or with
// no checksum, and still expect them dispatched.
constexpr const char* kRmc = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
constexpr const char* kVdm = "!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*29";

// An assembler that keeps what it recorded and what it dispatched.
class AssemblerTest : public ::testing::Test {
  protected:
    // The view passed to a callback may point into a buffer that is reused after the call, so the
    // text is copied into a string here.
    AssemblerTest() {
        assembler.SetHandler([this](std::string_view s) { dispatched.emplace_back(s); });
    }
    // Until a test calls this there is no recorder, and an empty recorded vector proves nothing.
    void StartRecording() {
        assembler.SetRecorder([this](std::string_view s) { recorded.emplace_back(s); });
    }
    // Queues and cuts in one step. Tests that need text to wait in CommBuffer call Append
    // themselves.
    void Feed(std::string_view text) {
        assembler.Append(text);
        assembler.AssembleSentences();
    }

    nmea::SentenceAssembler assembler;
    std::vector<std::string> dispatched;
    std::vector<std::string> recorded;
};

// Positions count from one at the start character and are fixed, whatever the letters before them:
// "$PGRME" gives "RME". A short sentence gives what is left, so "$GPR" gives "R" and three
// characters or fewer give an empty type.
TEST(SentenceType, IsCharactersFourToSix) {
    struct Case {
        const char* sentence;
        const char* type;
    };
    const std::vector<Case> cases{
        {"$GPRMC,1,2*00", "RMC"},
        {"$LCRMA,", "RMA"},
        {"$IIVTG", "VTG"},
        {"$GPR", "R"},
        {"$GP", ""},
        {"$", ""},
        {"", ""},
        {"$PGRME,1", "RME"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nmea::SentenceType(c.sentence), c.type) << c.sentence;
    }
}

// The carriage return completes the sentence; the line feed then falls outside any sentence and
// must not produce an empty second one. SentenceText keeps the finished text after InSentence has
// turned false.
TEST_F(AssemblerTest, CarriageReturnAndLineFeedGiveOneSentence) {
    Feed(std::string(kRmc) + "\r\n");
    EXPECT_EQ(dispatched, std::vector<std::string>{kRmc});
    EXPECT_FALSE(assembler.InSentence());
    EXPECT_TRUE(assembler.CommBuffer().empty());
    EXPECT_EQ(assembler.SentenceText(), kRmc);
}

TEST_F(AssemblerTest, SentenceSplitAcrossAppendsOrTicksIsDecodedOnceWhole) {
    const std::string stream = std::string(kRmc) + "\r\n$GPVTG,084.4,T,,M,022.4,N,041.5,K*4F\r\n";
    const std::vector<std::string> whole{kRmc, "$GPVTG,084.4,T,,M,022.4,N,041.5,K*4F"};
    // Both ends are included, so one piece is empty at the first and last cut. Without a tick the
    // pieces join in CommBuffer; with one, the first part must survive inside the assembler as an
    // open sentence.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        for (bool tickBetween : {false, true}) {
            dispatched.clear();
            assembler.Append(stream.substr(0, cut));
            if (tickBetween) {
                assembler.AssembleSentences();
            }
            assembler.Append(stream.substr(cut));
            assembler.AssembleSentences();
            EXPECT_EQ(dispatched, whole) << "cut at " << cut << (tickBetween ? " with tick" : "");
        }
    }
}

TEST_F(AssemblerTest, OpenSentenceWaitsForALaterTick) {
    Feed("$GPRMC,1235");
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(assembler.InSentence());
    EXPECT_EQ(assembler.SentenceText(), "$GPRMC,1235");
    Feed("19\r\n");
    EXPECT_EQ(dispatched, std::vector<std::string>{"$GPRMC,123519"});
}

TEST_F(AssemblerTest, DollarAbandonsTheUnfinishedSentence) {
    // Without the restart at the second "$", one sentence beginning "$GPR$GPRMC" would come out.
    // The lone carriage return also shows that no line feed is needed.
    Feed(std::string("$GPR") + kRmc + "\r");
    EXPECT_EQ(dispatched, std::vector<std::string>{kRmc});
}

TEST_F(AssemblerTest, TextOutsideSentencesIsDropped) {
    StartRecording();
    // The AIS text lacks its "!", so nothing here opens a sentence, and the stray line ends
    // complete nothing.
    Feed("\r\n\rnoise AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*23\r\n");
    EXPECT_TRUE(dispatched.empty());
    EXPECT_TRUE(recorded.empty());
    EXPECT_FALSE(assembler.InSentence());
}

// AIS and the other encapsulated sentences begin with "!" and are cut like "$" sentences: either
// start character abandons an unfinished sentence of either kind.
TEST_F(AssemblerTest, ExclamationMarkStartsASentenceToo) {
    StartRecording();
    Feed(std::string("noise") + kVdm + "\r\n$GPR" + kVdm + "\r\n!AIVD" + kRmc + "\r\n");
    const std::vector<std::string> expected{kVdm, kVdm, kRmc};
    EXPECT_EQ(dispatched, expected);
    EXPECT_EQ(recorded, expected);
    EXPECT_EQ(nmea::SentenceType(kVdm), "VDM");
    EXPECT_TRUE(nmea::IsEncapsulated(kVdm));
    EXPECT_FALSE(nmea::IsEncapsulated(kRmc));
}

// A sentence may consist of its start character alone, so a handler cannot count on finding a type
// or fields.
TEST_F(AssemblerTest, LoneDollarIsRecordedAndHasNoType) {
    StartRecording();
    Feed("$\r\n");
    EXPECT_EQ(recorded, std::vector<std::string>{"$"});
    ASSERT_EQ(dispatched, std::vector<std::string>{"$"});
    EXPECT_EQ(nmea::SentenceType(dispatched[0]), "");
}

TEST_F(AssemblerTest, RecorderSeesEverySentenceBeforeTheHandler) {
    std::vector<std::string> order;
    assembler.SetRecorder([&](std::string_view s) { order.push_back("record " + std::string(s)); });
    assembler.SetHandler([&](std::string_view s) { order.push_back("decode " + std::string(s)); });
    EXPECT_TRUE(assembler.TestRecording());
    Feed("$GPGSV,1,1,00*79\r\n");
    EXPECT_EQ(order,
              (std::vector<std::string>{"record $GPGSV,1,1,00*79", "decode $GPGSV,1,1,00*79"}));
    assembler.ClearRecorder();
    EXPECT_FALSE(assembler.TestRecording());
    Feed("$GPGSV,1,1,00*79\r\n");
    // The first feed left two entries, record and decode; after ClearRecorder the second adds only
    // the decode entry, which makes 3.
    EXPECT_EQ(order.size(), 3u);
}

// AssembleText hands sentences over from the caller's buffer: the same sentences for any cut,
// with text already waiting in CommBuffer, and the last sentence and an open one kept after the
// caller's buffer is gone.
TEST_F(AssemblerTest, TextAssembledFromTheCallersBufferGivesTheSameSentences) {
    const std::string stream = std::string(kRmc) + "\r\n" + kVdm +
                               "\r\n$GPVTG,084.4,T,,M,022.4,N,041.5,K*4F\r\n$GPGGA,1*00\r\n";
    const std::vector<std::string> whole{kRmc, kVdm, "$GPVTG,084.4,T,,M,022.4,N,041.5,K*4F",
                                         "$GPGGA,1*00"};
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        for (bool waiting : {false, true}) {
            dispatched.clear();
            std::string first = stream.substr(0, cut);
            // Waiting text is older than the text passed to AssembleText next, so it has to be cut
            // first for the order to hold.
            if (waiting) {
                assembler.Append(first);
            } else {
                assembler.AssembleText(first);
            }
            std::string open(assembler.SentenceText());
            first.assign(first.size(), 'x');  // the caller reuses its buffer
            // Overwriting the buffer would show up here as a run of "x" if the open sentence were
            // still a view into it.
            if (assembler.InSentence()) {
                EXPECT_EQ(assembler.SentenceText(), open) << "cut at " << cut;
            }
            std::string second = stream.substr(cut);
            assembler.AssembleText(second);
            second.assign(second.size(), 'x');
            EXPECT_EQ(dispatched, whole) << "cut at " << cut << (waiting ? " waiting" : "");
            EXPECT_EQ(assembler.LastSentence(), "$GPGGA,1*00");
        }
    }
}

// The handler runs while the assembler is in the middle of its loop, so appending from it must not
// disturb the text being cut. The flag stops the handler from appending again for its own
// sentence.
TEST_F(AssemblerTest, TextAppendedByTheHandlerIsAssembledInTheSameCall) {
    bool appended = false;
    assembler.SetHandler([&](std::string_view s) {
        dispatched.emplace_back(s);
        if (!appended) {
            appended = true;
            assembler.Append("$GPGGA,2*00\r\n");
        }
    });
    Feed("$GPGGA,1*00\r\n");
    EXPECT_EQ(dispatched, (std::vector<std::string>{"$GPGGA,1*00", "$GPGGA,2*00"}));
}

// One half of the sentence is open and the other still waits when Reset runs. If either survived,
// the last feed would complete a sentence.
TEST_F(AssemblerTest, ResetDropsTheBufferAndTheOpenSentence) {
    assembler.Append("$GPRMC,12");
    assembler.AssembleSentences();
    assembler.Append("3519\r\n");
    assembler.Reset();
    EXPECT_TRUE(assembler.CommBuffer().empty());
    EXPECT_FALSE(assembler.InSentence());
    Feed("3519\r\n");
    EXPECT_TRUE(dispatched.empty());
}

TEST_F(AssemblerTest, OverlongSentenceIsAbandoned) {
    // With "$GP" the run is three characters over the limit. The line end fed next must not
    // dispatch it.
    Feed("$GP" + std::string(nmea::SentenceAssembler::kMaxSentenceLength, 'x'));
    EXPECT_FALSE(assembler.InSentence());
    Feed("\r\n$GPGGA,1*00\r\n");
    EXPECT_EQ(dispatched, std::vector<std::string>{"$GPGGA,1*00"});
}

// A source faster than the rectimer: whatever the piece sizes, no more than kMaxWaiting
// characters wait, the oldest are dropped and counted, and only whole sentences come out.
TEST_F(AssemblerTest, WaitingCharactersNeverExceedTheBound) {
    constexpr std::size_t kBound = nmea::SentenceAssembler::kMaxWaiting;
    const std::string line = std::string(kRmc) + "\r\n";
    std::string stream;
    while (stream.size() < 5 * kBound) {
        stream += line;
    }
    // The sizes cover single characters, pieces just below and at the bound, and one piece that
    // exceeds the bound by itself.
    for (std::size_t piece : {std::size_t{1}, std::size_t{100}, kBound - 1, kBound, 3 * kBound}) {
        nmea::SentenceAssembler bounded;
        std::vector<std::string> out;
        bounded.SetHandler([&](std::string_view s) { out.emplace_back(s); });
        for (std::size_t at = 0; at < stream.size(); at += piece) {
            bounded.Append(std::string_view(stream).substr(at, piece));
            ASSERT_LE(bounded.CommBuffer().size(), kBound) << piece;
        }
        EXPECT_EQ(bounded.CommBuffer(), std::string_view(stream).substr(stream.size() - kBound));
        // Each line is 70 characters with its line end. With a bound of 1000, for example, the
        // kept text would hold 14 whole lines (980 characters) after a 20 character tail of an
        // older line.
        EXPECT_EQ(bounded.DroppedBytes(), stream.size() - kBound) << piece;
        bounded.AssembleSentences();
        // The kept text starts within a sentence: that part is passed over.
        EXPECT_EQ(out, std::vector<std::string>(kBound / line.size(), kRmc)) << piece;
    }
}

// The characters that would have gone on with the open sentence are gone: it is abandoned
// (and counted) rather than joined to what follows.
TEST_F(AssemblerTest, DroppingAbandonsTheSentenceItContinued) {
    Feed("$GPRMC,12");
    ASSERT_TRUE(assembler.InSentence());
    const std::string flood(nmea::SentenceAssembler::kMaxWaiting, ',');
    assembler.Append("3519,A\r\n" + flood);
    EXPECT_FALSE(assembler.InSentence());
    // The 9 characters of the open sentence count as well as the 8 of "3519,A\r\n" that the flood
    // pushes out, 17 in all.
    EXPECT_EQ(assembler.DroppedBytes(), std::string("$GPRMC,12").size() + 8);
    Feed(std::string(kRmc) + "\r\n");
    EXPECT_EQ(dispatched, std::vector<std::string>{kRmc});
    assembler.Reset();
    EXPECT_EQ(assembler.DroppedBytes(), 0u);
}

// A run longer than any sentence is not kept: it is dropped and counted up to the character
// that ends it, however many pieces it comes in.
TEST_F(AssemblerTest, AnOverlongRunIsDroppedAndCountedToItsEnd) {
    assembler.SetLineFeedEnds(true);
    // Well past the limit, so pieces keep arriving long after the sentence has been given up.
    const std::size_t run = 3 * nmea::SentenceAssembler::kMaxSentenceLength + 5;
    const std::string noise = "$" + std::string(run - 1, 'x');
    for (std::size_t at = 0; at < noise.size(); at += 1000) {
        Feed(std::string_view(noise).substr(at, 1000));
        EXPECT_LE(assembler.InSentence() ? assembler.SentenceText().size() : 0u,
                  nmea::SentenceAssembler::kMaxSentenceLength);
    }
    Feed(std::string("\n") + kRmc + "\n");
    // The count covers the "$" and each "x", but not the line feed that ends the run.
    EXPECT_EQ(assembler.DroppedBytes(), run);
    EXPECT_EQ(dispatched, std::vector<std::string>{kRmc});
}

// Text a handler appends waits within the same bound.
TEST_F(AssemblerTest, TextAppendedByTheHandlerIsBoundedToo) {
    bool appended = false;
    assembler.SetHandler([&](std::string_view s) {
        dispatched.emplace_back(s);
        if (!appended) {
            appended = true;
            assembler.Append(std::string(nmea::SentenceAssembler::kMaxWaiting + 10, 'x'));
            assembler.Append("\r\n$GPGGA,2*00\r\n");
        }
    });
    Feed("$GPGGA,1*00\r\n");
    EXPECT_EQ(dispatched, (std::vector<std::string>{"$GPGGA,1*00", "$GPGGA,2*00"}));
    // The first append is 10 over the bound. The second adds 15 characters to a full buffer and
    // pushes out 15 more. The "x" run that is then passed over outside a sentence adds nothing to
    // the count.
    EXPECT_EQ(assembler.DroppedBytes(), 10u + 15);
}

// With a limit of 4, "ab" and "cdefg" make 7 characters: the last four, "defg", stay and 3 is
// returned.
TEST(AppendWithin, KeepsTheNewestCharacters) {
    struct Case {
        std::string buffer;
        std::string text;
        std::string kept;
        std::size_t dropped;
    };
    const std::vector<Case> cases{
        {"ab", "cd", "abcd", 0},   {"abc", "de", "bcde", 1}, {"ab", "cdefg", "defg", 3},
        {"", "abcdef", "cdef", 2}, {"abcd", "", "abcd", 0},  {"abcd", "e", "bcde", 1},
    };
    // Taken by value because AppendWithin changes the buffer in place.
    for (Case c : cases) {
        EXPECT_EQ(nmea::AppendWithin(c.buffer, c.text, 4), c.dropped) << c.kept;
        EXPECT_EQ(c.buffer, c.kept);
    }
}

}  // namespace

namespace {

TEST_F(AssemblerTest, LineFeedEndsASentenceOnlyWhenAsked) {
    const std::string lines = std::string(kRmc) + "\n$GPVTG,1*00\n$GPGGA,2*00\r\n";
    Feed(lines);
    // The serial rule: each "$" abandons the line before it, which never saw a carriage return.
    EXPECT_EQ(dispatched, (std::vector<std::string>{"$GPGGA,2*00"}));

    dispatched.clear();
    // Reset leaves the handler in place, so dispatching goes on without setting it again.
    assembler.Reset();
    assembler.SetLineFeedEnds(true);
    StartRecording();
    // With line feeds ending sentences, the line feed of a "\r\n" pair must still not give a
    // second sentence, even when it arrives in a call of its own.
    for (char c : lines) {  // split anywhere, also between a carriage return and its line feed
        Feed(std::string(1, c));
    }
    const std::vector<std::string> expected{kRmc, "$GPVTG,1*00", "$GPGGA,2*00"};
    EXPECT_EQ(dispatched, expected);
    EXPECT_EQ(recorded, expected);
    // The line feed rule is a setting rather than stream state, so Reset keeps it.
    assembler.Reset();
    EXPECT_TRUE(assembler.LineFeedEnds());
}

}  // namespace
