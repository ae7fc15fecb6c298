#include "nmea/decoder_bodies.h"
#include "nmea/text_assign.h"

namespace nmea::detail {

// $--VTG,x.x,T,x.x,M,x.x,N,x.x,K*hh
//        1   2 3   4 5   6 7   8
//   true course, magnetic course, knots, km/h, each followed by its letter
// NMEA 2.3 adds a mode field after 8.
bool VtgFields(DecoderContext& context, const SentenceFields& fields) {
    const float course = ToSingle(FieldValue(fields[1]));
    const float speed = ToSingle(FieldValue(fields[5]));
    std::string_view kmhRef;
    if (!fields.Last(kmhRef) || !Showable(speed) || !Showable(course)) {
        return false;
    }
    NavState& state = context.State;
    state.CourseTrue = course;
    AssignText(state.VtgTrueRef, fields[2]);
    state.SpeedKnots = speed;
    AssignText(state.VtgKnotsRef, fields[6]);
    AssignText(state.VtgKmh, fields[7]);
    AssignText(state.VtgKmhRef, kmhRef);
    ShowMotion(context);
    return true;
}

}  // namespace nmea::detail
