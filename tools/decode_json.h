#pragma once

#include <string_view>

#include "nav/goto_request.h"
#include "nmea/decoders.h"
#include "nmea/live_labels.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "tools/output_buffer.h"

namespace tools {

// One completed sentence and what the decoders made of it.
struct SentenceOutcome {
    std::string_view sentence;
    nmea::DecodeResult result = nmea::DecodeResult::Ignored;
};

// What one decode line shows, read after the sentence has been decoded.
struct DecodedView {
    const SentenceOutcome* outcome;  // nullptr: no sentence at all (null fields)
    const nmea::NavState& state;
    const nmea::SentenceCounters& counters;
    const settings::AppSettings& settings;  // CurLat, CurLon
    const nmea::LiveLabels& labels;
    const nav::GotoRequest& gotoRequest;
};

// {"sentence", "type", "result", "state", "labels", "counters"} and the line feed.
void WriteDecodedLine(OutputBuffer& out, const DecodedView& view);

}  // namespace tools
