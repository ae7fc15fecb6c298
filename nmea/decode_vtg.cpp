#include "nmea/decoder_bodies.h"

namespace nmea::detail {

// $--VTG,x.x,T,x.x,M,x.x,N,x.x,K*hh
//        1   2 3   4 5   6 7   8
//   true course, magnetic course, knots, km/h, each followed by its letter
// NMEA 2.3 adds a mode field after 8.
bool VtgFields(DecoderContext& context, const SentenceFields& fields) {
    NavState& state = context.State;
    state.CourseTrue = ToSingle(FieldValue(fields[1]));
    state.VtgTrueRef.assign(fields[2]);
    state.SpeedKnots = ToSingle(FieldValue(fields[5]));
    state.VtgKnotsRef.assign(fields[6]);
    state.VtgKmh.assign(fields[7]);
    std::string_view kmhRef;
    if (!fields.Last(kmhRef)) {
        return false;
    }
    state.VtgKmhRef.assign(kmhRef);
    ShowMotion(context);
    return true;
}

}  // namespace nmea::detail
