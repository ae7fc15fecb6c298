#pragma once

#include <string_view>

#include "app/app_context.h"
#include "nmea/decoders.h"
#include "tools/output_buffer.h"

namespace tools {

// One completed sentence and what the decoders made of it.
struct SentenceOutcome {
    std::string_view sentence;
    nmea::DecodeResult result = nmea::DecodeResult::Ignored;
};

// {"sentence", "type", "result", "state", "labels", "counters"} and the line feed, read from
// `context` after the sentence has been decoded; a null `outcome` (no sentence at all) gives
// null for the first three.
void WriteDecodedLine(OutputBuffer& out, const SentenceOutcome* outcome,
                      const app::AppContext& context);

}  // namespace tools
