// AIS input: any bytes, cut into sentences as the program cuts them. Every "!" sentence goes
// through the checksum, the framing, the fragment joining and the message layouts; the same
// bytes also go straight to the de-armouring and to every layout (without the checksum that
// keeps most mutations out). Pending fragments stay bounded and decoded values in range.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "ais/fragments.h"
#include "ais/messages.h"
#include "ais/receiver.h"
#include "ais/targets.h"
#include "nmea/assembler.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

void CheckMessage(const ais::Message& m) {
    if (std::optional<double> lat = m.Lat()) {
        Check(*lat >= -90.0 && *lat <= 90.0, "a latitude is within 90 degrees");
    }
    if (std::optional<double> lon = m.Lon()) {
        Check(*lon >= -180.0 && *lon <= 180.0, "a longitude is within 180 degrees");
    }
    if (std::optional<double> course = m.Course()) {
        Check(*course >= 0.0 && *course < 360.0, "a course is below 360");
    }
    if (std::optional<int> heading = m.Heading()) {
        Check(*heading >= 0 && *heading < 360, "a heading is below 360");
    }
    for (ais::TextField field : {ais::TextField::ShipName, ais::TextField::CallSign,
                                 ais::TextField::Destination, ais::TextField::VendorId}) {
        const std::string& text = m.Text(field);
        Check(text.find('@') == std::string::npos, "texts lose their padding");
        Check(text.empty() || text.back() != ' ', "texts lose their trailing blanks");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ais::AisReceiver receiver;
    ais::TargetTable targets;
    double now = 0.0;
    nmea::SentenceAssembler assembler([&](std::string_view sentence) {
        now += 0.5;
        if (const ais::Message* message = receiver.Take(sentence, now)) {
            CheckMessage(*message);
            targets.Take(*message, now);
        }
        Check(receiver.PendingSequences() <= ais::FragmentJoiner::kMaxPending,
              "pending sequences stay bounded");
    });
    assembler.SetLineFeedEnds(true);
    assembler.AssembleText(bytes);

    // The bytes as one payload, its fill from the first byte.
    if (size > 0) {
        ais::Payload payload;
        if (payload.Append(bytes.substr(1), data[0] % 6)) {
            Check(payload.BitCount() <= ais::Payload::kMaxBits, "a payload is bounded");
            ais::Message message;
            if (ais::DecodeMessage(payload, message) == ais::DecodeStatus::Decoded) {
                CheckMessage(message);
            }
        }
    }
    return 0;
}
