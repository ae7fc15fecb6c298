/*
 * Checks the three decoder options, AcceptNmea23, VerifyChecksum and SkipVoidFixes, alone and
 * together, and what happens to the same kinds of sentence when they are off. Each test sets its
 * options, passes sentences to Decode, and then reads the result, the counters and the targets
 * that the decoders write to. Where a sentence is discarded, the targets should still have their
 * initial values, which shows that the decision comes before any field is stored. The fixture also
 * fails a test if a decoder sends a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder_fixture.h"
#include "nmea/checksum.h"

namespace {

using nmea::DecodeResult;

// Each added field changes the checksum by the XOR of its characters. Adding ",A" to the classic
// RMC turns 6A into 07, and adding ",V" to that gives 7D, so these sentences also pass with
// VerifyChecksum on.
constexpr const char* kRmc23 =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A*07";
constexpr const char* kRmc41 =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A,V*7D";
constexpr const char* kVtg23 = "$GPVTG,084.4,T,,M,022.4,N,041.5,K,A*01";

// With the option off the comma count must be exact. These have 12, 13 and 9 commas, where the
// classic RMC has 11 and VTG has 8.
TEST_F(DecoderTest, Nmea23FieldsAreDiscardedByDefault) {
    for (const char* sentence : {kRmc23, kRmc41, kVtg23}) {
        EXPECT_EQ(Decode(sentence), DecodeResult::Discarded) << sentence;
    }
}

TEST_F(DecoderTest, AcceptNmea23ReadsTheClassicFieldsAndSkipsTheAddedOnes) {
    settings.AcceptNmea23 = true;
    for (const char* sentence : {kRmc23, kRmc41}) {
        // Cleared so that the second sentence has to store the variation itself and cannot pass on
        // the value left by the first.
        state.GpsVariation = 0;
        ASSERT_EQ(Decode(sentence), DecodeResult::Decoded) << sentence;
        EXPECT_FLOAT_EQ(state.GpsVariation, -3.1f) << sentence;  // "W" ends at the next ","
        EXPECT_EQ(labels.latitude, "48\u00B007.038'N");
        EXPECT_EQ(labels.datum, "23-03-94");
    }
    ASSERT_EQ(Decode(kVtg23), DecodeResult::Decoded);
    EXPECT_EQ(state.VtgKmhRef, "K");
    // The option widens what is accepted, so the classic forms still decode.
    EXPECT_EQ(Decode(kWorkedRmc), DecodeResult::Decoded);
    EXPECT_EQ(Decode("$GPVTG,084.4,T,,M,022.4,N,041.5,K*6C"), DecodeResult::Decoded);
    // RMB's mode field after the arrival status.
    ASSERT_EQ(Decode("$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,A,D*20"),
              DecodeResult::Decoded);
    EXPECT_EQ(state.RmbArrival, "A");
    EXPECT_FLOAT_EQ(state.RmbClosing, 0.5f);

    // The option has limits: RMC may have two added fields, VTG and RMB one, and GGA none. The
    // second sentence has an allowed number of fields but lacks the "*" that ends the last one.
    const std::vector<const char*> stillDiscarded{
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A,V,X*00",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A",  // no "*"
        "$GPVTG,084.4,T,,M,022.4,N,041.5,K,A,X*00",
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,,*47",
        "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V,A,X*20",
    };
    for (const char* sentence : stillDiscarded) {
        EXPECT_EQ(Decode(sentence), DecodeResult::Discarded) << sentence;
    }
}

// The XOR runs over the characters between the start character and the "*". In "$*00" there are
// none, so the result is 0 and matches. Exactly this form is needed: a single digit, a digit that
// is not hexadecimal, a missing "*" or a start character other than "$" or "!" does not match.
TEST(ChecksumMatches, ComparesTheXorInEitherCase) {
    struct Case {
        const char* sentence;
        bool matches;
    };
    const std::vector<Case> cases{
        {kWorkedRmc, true},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K*6C", true},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K*6c", true},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K*6D", false},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K*6", false},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K*", false},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K", false},
        {"$GPVTG,084.4,T,,M,022.4,N,041.5,K*G6", false},
        {"$*00", true},
        {"!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*29", true},
        {"!AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*2A", false},
        {"#AIVDM,1,1,,B,13aDp<PP000IwSlN?Wm@0?wN2<1T,0*29", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(nmea::ChecksumMatches(c.sentence), c.matches) << c.sentence;
    }
}

// A sentence without a checksum counts as bad here, just like one with the wrong digits.
TEST_F(DecoderTest, VerifyChecksumDiscardsBadSentencesBeforeStoringAnything) {
    settings.VerifyChecksum = true;
    const std::vector<const char*> bad{
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W",
        "$GPVTG,084.4,T,,M,022.4,N,041.5,K*00",
        "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*00",
    };
    for (const char* sentence : bad) {
        EXPECT_EQ(Decode(sentence), DecodeResult::Discarded) << sentence;
    }
    // A discarded sentence adds to Received as well as to Discarded, so both are 2 after two bad
    // RMC sentences.
    EXPECT_EQ(counters.RMC.Received, 2);
    EXPECT_EQ(counters.RMC.Discarded, 2);
    EXPECT_EQ(state.SpeedKnots, 0.0f);
    EXPECT_EQ(state.FixTime, "");
    EXPECT_EQ(state.VtgKmh, "");
    EXPECT_EQ(state.GgaQuality, "");
    EXPECT_EQ(settings.CurLat, 0.0f);
    EXPECT_EQ(labels.speed, "");

    EXPECT_EQ(Decode(kWorkedRmc), DecodeResult::Decoded);
    EXPECT_EQ(Decode("$GPVTG,084.4,T,,M,022.4,N,041.5,K*6c"), DecodeResult::Decoded);
}

TEST_F(DecoderTest, SkipVoidFixesDiscardsVoidFixesBeforeStoringAnything) {
    settings.SkipVoidFixes = true;
    // RMC and RMA are void by their status "V", and GGA by a quality of 0 or an empty one. All
    // four carry a full position, so without the option that position would be open to use.
    const std::vector<const char*> voidFixes{
        "$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D",
        "$LCRMA,V,4807.038,N,01131.000,E,1.0,2.0,3.0,45.0,1.5,E*00",
        "$GPGGA,123519,4807.038,N,01131.000,E,0,08,0.9,545.4,M,46.9,M,,*47",
        "$GPGGA,123519,4807.038,N,01131.000,E,,08,0.9,545.4,M,46.9,M,,*47",
    };
    for (const char* sentence : voidFixes) {
        EXPECT_EQ(Decode(sentence), DecodeResult::Discarded) << sentence;
    }
    EXPECT_EQ(counters.RMC.Discarded, 1);
    EXPECT_EQ(counters.RMA.Discarded, 1);
    EXPECT_EQ(counters.GGA.Discarded, 2);
    EXPECT_EQ(state.FixTime, "");
    EXPECT_EQ(state.SpeedKnots, 0.0f);
    EXPECT_EQ(state.GgaSatellites, "");
    EXPECT_EQ(settings.CurLat, 0.0f);

    // The same GGA as above with quality 1, so the quality alone made the difference.
    EXPECT_EQ(Decode("$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47"),
              DecodeResult::Decoded);
    EXPECT_EQ(Decode(kWorkedRmc), DecodeResult::Decoded);
}

TEST_F(DecoderTest, VoidFixWithAPositionIsAcceptedByDefault) {
    EXPECT_EQ(Decode("$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D"),
              DecodeResult::Decoded);
    // This one has the right 11 commas, but its position, speed and course are empty, and it is
    // discarded without any option set.
    EXPECT_EQ(Decode("$GPRMC,123519,V,,,,,,,230394,,*00"), DecodeResult::Discarded);
}

TEST_F(DecoderTest, AllOptionsTogether) {
    settings.AcceptNmea23 = settings.VerifyChecksum = settings.SkipVoidFixes = true;
    EXPECT_EQ(Decode(kRmc23), DecodeResult::Decoded);
    EXPECT_EQ(Decode(kRmc41), DecodeResult::Decoded);
    EXPECT_EQ(Decode(kVtg23), DecodeResult::Decoded);
    // "V" in place of "A" changes the checksum from 6A to 7D, so it matches here and the void
    // status is what discards the sentence.
    EXPECT_EQ(Decode("$GPRMC,123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*7D"),
              DecodeResult::Discarded);
}

}  // namespace
