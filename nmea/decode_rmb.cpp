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
    NavState& state = context.State;
    state.RmbXte = ToSingle(FieldValue(fields[2]));
    if (fields[3] == "L" || fields[3] == " L") {
        state.RmbXte = -state.RmbXte;
    }
    AssignText(state.RmbDestId, fields[5]);
    AssignText(state.RmbDestLatText, fields[6]);
    std::string_view latH = fields[7];
    AssignText(state.RmbDestLonText, fields[8]);
    std::string_view lonH = fields[9];
    state.RmbRange = ToSingle(FieldValue(fields[10]));
    state.RmbBearing = ToSingle(FieldValue(fields[11]) / 10.0);
    state.RmbClosing = ToSingle(FieldValue(fields[12]));
    std::string_view arrival;
    if (!fields.Last(arrival)) {
        return false;
    }
    AssignText(state.RmbArrival, arrival);
    double degrees = 0.0;
    if (!LatitudeDegrees(fields[6], latH, degrees)) {
        return false;
    }
    state.RmbDestLat = static_cast<float>(degrees);
    if (!LongitudeDegrees(fields[8], lonH, degrees)) {
        return false;
    }
    state.RmbDestLon = static_cast<float>(degrees);
    if (!context.Goto.RmbGotoTaken) {
        context.Goto.RmbGotoTaken = true;
        context.Goto.GotoLat = state.RmbDestLat;
        context.Goto.GotoLon = state.RmbDestLon;
    }
    return true;
}

}  // namespace nmea::detail
