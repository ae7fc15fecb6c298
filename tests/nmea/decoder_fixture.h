#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "nav/calc.h"
#include "nav/goto_request.h"
#include "nmea/decoders.h"

namespace nmea {
inline void PrintTo(DecodeResult result, std::ostream* out) {
    *out << (result == DecodeResult::Decoded     ? "Decoded"
             : result == DecodeResult::Discarded ? "Discarded"
                                                 : "Ignored");
}
}  // namespace nmea

// The objects the decoders write to, with the computer's clock at `now` (local) and `utcNow`
// (UTC, a day earlier so that a test tells the two apart), which a test may move.
struct DecoderTargets {
    DecoderTargets() {
        context.UtcTime = [this] { return utcNow; };
    }
    DecoderTargets(const DecoderTargets&) = delete;  // the context points into this object
    DecoderTargets& operator=(const DecoderTargets&) = delete;

    nmea::NavState state;
    nmea::SentenceCounters counters;
    settings::AppSettings settings;
    nmea::LiveLabels labels;
    nav::GotoRequest go;
    nav::CalcRecord calc;
    nmea::LocalDateTime now{2026, 12, 20, 9, 5, 7};
    nmea::LocalDateTime utcNow{2026, 12, 19, 23, 5, 7};
    nmea::DecoderContext context{
        state, counters, settings, labels, go, calc, [this] { return now; }};
};

// Decoder tests: the targets, and a sink that fails the test on any message.
class DecoderTest : public ::testing::Test, public DecoderTargets {
  protected:
    DecoderTest() {
        context.Messages = [](std::string_view message) {
            ADD_FAILURE() << "unexpected message: " << message;
        };
    }

    nmea::DecodeResult Decode(std::string_view sentence) {
        return nmea::DecodeSentence(context, sentence);
    }
};

inline constexpr const char* kWorkedRmc =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
