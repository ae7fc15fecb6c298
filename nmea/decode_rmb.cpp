#include "nmea/decoder_bodies.h"
#include "nmea/position_fields.h"
#include "nmea/text_assign.h"

namespace nmea::detail {

// $--RMB,A,x.x,L,origin,dest,ddmm.mmm,N,dddmm.mmm,E,x.x,x.x,x.x,A*hh
//        1 2   3 4      5    6        7 8         9 10  11  12  13
//   status XTE and side, origin and destination ids, destination position, range, bearing,
//   closing velocity, arrival status; NMEA 2.3 adds a mode field 14, which is not read
// Steer left ("L", or " L" as some early receivers padded it) makes the XTE negative.
// The destination becomes the go-to request once, until the go-to window clears RmbGotoTaken.
bool RmbFields(DecoderContext& context, const SentenceFields& fields) {
    std::string_view arrival;
    const std::optional<Degrees> destination =
        ReadPosition({fields[6], fields[7], fields[8], fields[9]});
    if (!fields.Last(arrival) || !destination) {
        return false;
    }
    NavState& state = context.State;
    state.RmbXte = ToSingle(FieldValue(fields[2]));
    if (fields[3] == "L" || fields[3] == " L") {
        state.RmbXte = -state.RmbXte;
    }
    AssignText(state.RmbDestId, fields[5]);
    AssignText(state.RmbDestLatText, fields[6]);
    AssignText(state.RmbDestLonText, fields[8]);
    state.RmbRange = ToSingle(FieldValue(fields[10]));
    state.RmbBearing = ToSingle(FieldValue(fields[11]) / 10.0);
    state.RmbClosing = ToSingle(FieldValue(fields[12]));
    AssignText(state.RmbArrival, arrival);
    state.RmbDestLat = static_cast<float>(destination->lat);
    state.RmbDestLon = static_cast<float>(destination->lon);
    if (!context.Goto.RmbGotoTaken) {
        context.Goto.RmbGotoTaken = true;
        context.Goto.GotoLat = state.RmbDestLat;
        context.Goto.GotoLon = state.RmbDestLon;
    }
    return true;
}

}  // namespace nmea::detail
