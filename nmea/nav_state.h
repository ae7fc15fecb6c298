#pragma once

#include <cstdint>
#include <string>

namespace nmea {

// The navigation state the decoders fill. Texts are kept as received unless a decoder rewrites
// them; it lives for the whole run and each decoder overwrites only its own fields.
struct NavState {
    std::string FixTime;  // "hh:mm:ss"
    std::string FixDate;  // "dd-mm-yy"
    std::string LatText;  // ddmm.mmm with the hemisphere letter appended
    std::string LonText;  // dddmm.mmm with the hemisphere letter appended
    float SpeedKnots = 0.0f;
    float CourseTrue = 0.0f;
    float GpsVariation = 0.0f;  // east positive
    std::string RmaTimeDiffA;
    std::string RmaTimeDiffB;
    std::string GgaQuality;
    std::string GgaSatellites;
    std::string GgaHdop;
    std::string GgaAltitude;
    std::string GgaAltitudeUnit;
    std::string GgaSeparation;
    std::string GgaSeparationUnit;
    std::string GgaAge;
    std::string GgaStation;
    float GgaPrevLat = 0.0f;
    float GgaPrevLon = 0.0f;
    float GgaPrevSeconds = 0.0f;
    float RmbXte = 0.0f;
    std::string RmbDestId;
    std::string RmbDestLatText;
    std::string RmbDestLonText;
    float RmbDestLat = 0.0f;
    float RmbDestLon = 0.0f;
    float RmbRange = 0.0f;
    float RmbBearing = 0.0f;
    float RmbClosing = 0.0f;
    std::string RmbArrival;
    std::string VtgTrueRef;
    std::string VtgKnotsRef;
    std::string VtgKmh;
    std::string VtgKmhRef;

    bool operator==(const NavState&) const = default;
};

struct SentenceCount {
    int32_t Received = 0;
    int32_t Discarded = 0;
};

// Per sentence type; set to 0 by "Start communication" and nothing else.
struct SentenceCounters {
    SentenceCount RMC;
    SentenceCount RMB;
    SentenceCount RMA;
    SentenceCount GGA;
    SentenceCount VTG;
};

}  // namespace nmea
