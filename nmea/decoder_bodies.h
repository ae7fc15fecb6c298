#pragma once

#include "nmea/decoders.h"
#include "nmea/fields.h"

// The field-taking part of each decoder, after the common frame has counted the sentence and
// checked its commas. False means rejected: the frame counts it as discarded, and whatever was
// stored before the failing step stays stored.
namespace nmea::detail {

bool RmcFields(DecoderContext& context, const SentenceFields& fields);
bool GgaFields(DecoderContext& context, const SentenceFields& fields);
bool RmaFields(DecoderContext& context, const SentenceFields& fields);
bool RmbFields(DecoderContext& context, const SentenceFields& fields);
bool VtgFields(DecoderContext& context, const SentenceFields& fields);

// The current position from a latitude and a longitude field, as RMC, GGA and RMA take it:
// latitude rule, label, CurLat, LatText; then the same for the longitude.
bool StoreCurrentPosition(DecoderContext& context, std::string_view lat, std::string_view latH,
                          std::string_view lon, std::string_view lonH);

// The speed and the course label from SpeedKnots and CourseTrue.
void ShowMotion(DecoderContext& context);

}  // namespace nmea::detail
