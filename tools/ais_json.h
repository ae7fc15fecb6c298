#pragma once

#include <optional>

#include "ais/cpa.h"
#include "ais/messages.h"
#include "ais/receiver.h"
#include "tools/output_buffer.h"

namespace tools {

// One message as a JSON line with gpsd's field names and scaling: "class" "AIS", "type",
// "repeat", "mmsi", then the fields its type carries; "not available" values are null. With an
// approach (a position message and --own), "cpa" and "tcpa" follow.
void WriteAisLine(OutputBuffer& out, const ais::Message& message,
                  const std::optional<ais::Approach>& approach);

// The counts: {"sentences", "bad_checksum", "not_ais", "fragments_discarded", "malformed",
// "messages", "not_used", "short", "types": {"1": n, ...}}.
void WriteAisSummary(OutputBuffer& out, const ais::ReceiverCounters& counters,
                     const ais::JoinCounters& fragments);

}  // namespace tools
