#pragma once

#include <optional>
#include <string_view>

#include "nmea/decoders.h"
#include "nmea/fields.h"

// The field-taking part of each decoder, after the common frame has counted the sentence and
// checked its commas. Each checks the whole sentence first and only then stores it: false means
// rejected, the frame counts it as discarded, and nothing else has changed.
namespace nmea::detail {

bool RmcFields(DecoderContext& context, const SentenceFields& fields);
bool GgaFields(DecoderContext& context, const SentenceFields& fields);
bool RmaFields(DecoderContext& context, const SentenceFields& fields);
bool RmbFields(DecoderContext& context, const SentenceFields& fields);
bool VtgFields(DecoderContext& context, const SentenceFields& fields);

// A latitude and a longitude field with their hemisphere letters, as RMC, GGA and RMA give the
// current position, and RMB the destination.
struct PositionFields {
    std::string_view lat, latH, lon, lonH;
};

struct Degrees {
    double lat = 0.0;
    double lon = 0.0;
};

// Both position rules; none when either rejects.
std::optional<Degrees> ReadPosition(const PositionFields& fields);

// The current position read by ReadPosition: labels, CurLat, LatText, CurLon, LonText.
void StoreCurrentPosition(DecoderContext& context, const PositionFields& fields,
                          const Degrees& degrees);

// A speed or course value that can be shown: not infinite (a field such as 1e999), not NaN.
bool Showable(float value);

// The speed and the course label from SpeedKnots and CourseTrue.
void ShowMotion(DecoderContext& context);

}  // namespace nmea::detail
