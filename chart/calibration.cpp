/*
 * Turns two marked picture points and the positions typed for them into a chart record.
 * CheckSaveChart goes through the form, stopping at the first refusal, and passes the marks to
 * CalibrateMarks. That measures the scale from the vertical distance alone, then uses it to
 * predict where the second mark should lie. A refusal travels back as the message in MarksResult,
 * while a poor prediction only sets the question flag and still yields a full record.
 */
#include "chart/calibration.h"

#include <cmath>

#include "nav/calc.h"
#include "nav/number_text.h"

namespace chart {
namespace {

MarksResult Refused(std::string message) {
    MarksResult result;
    result.message = std::move(message);
    return result;
}

// The point (0, 0) stands for "not marked", so one coordinate other than 0 is enough to count as a
// mark.
bool IsMarked(PicturePoint mark) {
    return mark.x != 0.0f || mark.y != 0.0f;
}

// Minutes of arc north from latitude 1 to latitude 2 as the projection counts them.
double MinutesNorth(const CalibrationMarks& marks, const nav::MessageSink& sink) {
    double lat1 = marks.position1.lat;
    double lat2 = marks.position2.lat;
    if (marks.linear) {
        return (lat2 - lat1) * 60.0;
    }
    return nav::MeridionalParts(lat2, sink) - nav::MeridionalParts(lat1, sink);
}

}  // namespace

MarksResult CalibrateMarks(const CalibrationMarks& marks, const nav::MessageSink& sink) {
    if (marks.position1.lat == marks.position2.lat) {
        return Refused("Latitudes cannot be the same");
    }
    double north = MinutesNorth(marks, sink);
    // Twips per minute of arc. On a linear chart, latitudes 52 and 52.5 are 30 minutes apart, so
    // marks at y 6000 and 3000 give 3000 / 30 = 100.
    double scale = std::fabs(static_cast<double>(marks.mark2.y) - marks.mark1.y) / std::fabs(north);
    // Marks at the same height give 0. The negated comparison also catches NaN, which would pass a
    // plain "scale <= 0" test.
    if (!(scale > 0.0) || !std::isfinite(scale)) {
        return Refused(std::string(kSameHeightMessage));
    }
    // Picture y grows downwards, so going north subtracts: 6000 - 30 * 100 = 3000. The sign of
    // north matters here: had the northern mark been placed at 9000 instead, dy would be -6000.
    double predictedY = marks.mark1.y - north * scale;
    double predictedX =
        marks.mark1.x +
        LongitudeDifference(marks.position1.lon, marks.position2.lon) * 60.0 * scale;

    MarksResult result;
    result.dx = static_cast<float>(predictedX - marks.mark2.x);
    result.dy = static_cast<float>(predictedY - marks.mark2.y);
    // Written as a negation so that a NaN difference also raises the question.
    result.question =
        !(std::fabs(result.dx) <= kConsistencyTwips && std::fabs(result.dy) <= kConsistencyTwips);
    ChartRecord& record = result.record;
    record.RefLat = marks.position1.lat;
    record.RefLon = marks.position1.lon;
    record.RefX = marks.mark1.x / marks.twipsPerPixelX;
    record.RefY = marks.mark1.y / marks.twipsPerPixelY;
    auto pixelsPerMinute = static_cast<float>(scale / marks.twipsPerPixelX);
    // The sign of Scale carries the projection: negative for linear, positive for Mercator.
    record.Scale = marks.linear ? -pixelsPerMinute : pixelsPerMinute;
    return result;
}

MarksResult CheckSaveChart(CalibrationForm& form, const nav::MessageSink& sink) {
    if (form.description.empty()) {
        return Refused("No description");
    }
    if (form.picturePath.empty()) {
        return Refused("No bitmap loaded");
    }
    if (!IsMarked(form.mark1)) {
        return Refused("Position 1 not marked");
    }
    if (!IsMarked(form.mark2)) {
        return Refused("Position 2 not marked");
    }
    nav::ReadPositionResult first = nav::ReadPosition(form.boxes1, "1");
    if (!first.ok) {
        return Refused(first.message);
    }
    nav::ReadPositionResult second = nav::ReadPosition(form.boxes2, "2");
    if (!second.ok) {
        return Refused(second.message);
    }
    CalibrationMarks marks{form.mark1,  form.mark2,          first.position,     second.position,
                           form.linear, form.twipsPerPixelX, form.twipsPerPixelY};
    MarksResult result = CalibrateMarks(marks, sink);
    // A result whose question flag is set still counts as ok, so its record is completed below as
    // well.
    if (!result.ok()) {
        return result;
    }
    if (std::optional<std::string> fault = PathFault(form.picturePath)) {
        return Refused(*fault);
    }
    result.record.SetDescription(form.description);
    result.record.BitmapPath = form.picturePath;
    return result;
}

}  // namespace chart
