/*
 * Writes one line of JSON that holds a sentence's outcome and the values read from the application
 * context. One JsonWriter is passed from helper to helper, and its comma and nesting state joins
 * their output. Each writing helper expects an enclosing object to be open and closes whatever it
 * opens itself, so the order of calls in WriteDecodedLine is the order of the members. The context
 * is only read, as it stands at the moment of the call.
 */
#include "tools/decode_json.h"

#include <initializer_list>

#include "nmea/assembler.h"
#include "tools/json_writer.h"

namespace tools {
namespace {

std::string_view ResultText(nmea::DecodeResult result) {
    switch (result) {
        case nmea::DecodeResult::Decoded:
            return "decoded";
        case nmea::DecodeResult::Discarded:
            return "discarded";
        case nmea::DecodeResult::Ignored:
            return "ignored";
    }
    // Reached only for a value outside the listed enumerators. With no default case above, a
    // compiler can still warn when a new enumerator is left out.
    return "ignored";
}

// Both branches write the same three names in the same order, so a reader finds the same members
// whether or not there was a sentence.
void WriteOutcome(JsonWriter& json, const SentenceOutcome* outcome) {
    if (outcome == nullptr) {
        for (JsonName key : std::initializer_list<JsonName>{"sentence", "type", "result"}) {
            json.Key(key);
            json.Null();
        }
        return;
    }
    json.Field("sentence", outcome->sentence);
    json.Field("type", nmea::SentenceType(outcome->sentence));
    json.Field("result", ResultText(outcome->result));
}

// The writer's Value overload is picked from each member's type, so a float that is NaN or
// infinite comes out as null. A new member of type double or unsigned would not compile here,
// because several overloads would fit equally well.
void WriteState(JsonWriter& json, const app::AppContext& context) {
    const nmea::NavState& s = context.nav;
    json.Key("state");
    json.BeginObject();
    json.Field("FixTime", s.FixTime);
    json.Field("FixDate", s.FixDate);
    json.Field("LatText", s.LatText);
    json.Field("LonText", s.LonText);
    json.Field("SpeedKnots", s.SpeedKnots);
    json.Field("CourseTrue", s.CourseTrue);
    json.Field("GpsVariation", s.GpsVariation);
    json.Field("RmaTimeDiffA", s.RmaTimeDiffA);
    json.Field("RmaTimeDiffB", s.RmaTimeDiffB);
    json.Field("GgaQuality", s.GgaQuality);
    json.Field("GgaSatellites", s.GgaSatellites);
    json.Field("GgaHdop", s.GgaHdop);
    json.Field("GgaAltitude", s.GgaAltitude);
    json.Field("GgaAltitudeUnit", s.GgaAltitudeUnit);
    json.Field("GgaSeparation", s.GgaSeparation);
    json.Field("GgaSeparationUnit", s.GgaSeparationUnit);
    json.Field("GgaAge", s.GgaAge);
    json.Field("GgaStation", s.GgaStation);
    json.Field("GgaPrevLat", s.GgaPrevLat);
    json.Field("GgaPrevLon", s.GgaPrevLon);
    json.Field("GgaPrevSeconds", s.GgaPrevSeconds);
    json.Field("RmbXte", s.RmbXte);
    json.Field("RmbDestId", s.RmbDestId);
    json.Field("RmbDestLatText", s.RmbDestLatText);
    json.Field("RmbDestLonText", s.RmbDestLonText);
    json.Field("RmbDestLat", s.RmbDestLat);
    json.Field("RmbDestLon", s.RmbDestLon);
    json.Field("RmbRange", s.RmbRange);
    json.Field("RmbBearing", s.RmbBearing);
    json.Field("RmbClosing", s.RmbClosing);
    json.Field("RmbArrival", s.RmbArrival);
    json.Field("VtgTrueRef", s.VtgTrueRef);
    json.Field("VtgKnotsRef", s.VtgKnotsRef);
    json.Field("VtgKmh", s.VtgKmh);
    json.Field("VtgKmhRef", s.VtgKmhRef);
    // The last five values live outside NavState but go into the same "state" object.
    json.Field("CurLat", context.settings.CurLat);
    json.Field("CurLon", context.settings.CurLon);
    json.Field("GotoLat", context.go.GotoLat);
    json.Field("GotoLon", context.go.GotoLon);
    json.Field("RmbGotoTaken", context.go.RmbGotoTaken);
    json.EndObject();
}

void WriteLabels(JsonWriter& json, const nmea::LiveLabels& labels) {
    json.Key("labels");
    json.BeginObject();
    json.Field("latitude", labels.latitude.Text());
    json.Field("longitude", labels.longitude.Text());
    json.Field("tijd", labels.tijd.Text());
    json.Field("datum", labels.datum.Text());
    json.Field("course", labels.course.Text());
    json.Field("speed", labels.speed.Text());
    json.EndObject();
}

// The name has to be a JsonName, which can only be made from a literal at build time, so it needs
// no escaping here.
void WriteCount(JsonWriter& json, JsonName type, const nmea::SentenceCount& count) {
    json.Key(type);
    json.BeginObject();
    json.Field("Received", count.Received);
    json.Field("Discarded", count.Discarded);
    json.EndObject();
}

// Name and member are paired by hand on each line, and nothing checks that they agree.
void WriteCounters(JsonWriter& json, const nmea::SentenceCounters& counters) {
    json.Key("counters");
    json.BeginObject();
    WriteCount(json, "RMC", counters.RMC);
    WriteCount(json, "RMB", counters.RMB);
    WriteCount(json, "RMA", counters.RMA);
    WriteCount(json, "GGA", counters.GGA);
    WriteCount(json, "VTG", counters.VTG);
    json.EndObject();
}

}  // namespace

void WriteDecodedLine(OutputBuffer& out, const SentenceOutcome* outcome,
                      const app::AppContext& context) {
    JsonWriter json(out.Text());
    json.BeginObject();
    WriteOutcome(json, outcome);
    WriteState(json, context);
    WriteLabels(json, context.labels);
    WriteCounters(json, context.counters);
    json.EndObject();
    // Closing the outer object brings the writer's depth to 0, which flushes its buffer into
    // out.Text(). Ending the line any earlier would put the line end ahead of buffered text.
    out.EndLine();
}

}  // namespace tools
