#pragma once

#include <optional>
#include <string>

#include "chart/chart_record.h"
#include "chart/projection.h"
#include "nav/coordinates.h"
#include "nav/message_sink.h"
#include "nav/position.h"

// Save Chart of the calibration dialog: from two marks on the picture and the positions typed
// for them to a chart record, with the checks in the order the user meets them.
namespace chart {

// Most the predicted second mark may lie from the marked one, in twips on either axis, before
// the user is asked whether to go on.
inline constexpr float kConsistencyTwips = 10.0f;

inline constexpr std::string_view kNotConsistentQuestion =
    "This chart isn't a Mercator projection chart, or not accurate enough, Proceed?";
inline constexpr std::string_view kSameHeightMessage =
    "Position 1 and position 2 are marked at the same height: the scale cannot be measured";

// The two marks in twips and the positions they stand for.
struct CalibrationMarks {
    PicturePoint mark1;
    PicturePoint mark2;
    nav::Position position1;
    nav::Position position2;
    bool linear = false;
    float twipsPerPixelX = 15.0f;
    float twipsPerPixelY = 15.0f;
};

// What the marks give: a message that ends Save Chart, or the record (without description and
// picture path) and the consistency check.
struct MarksResult {
    std::string message;  // empty when the record was made
    ChartRecord record;
    float dx = 0.0f;  // predicted minus marked second mark, twips
    float dy = 0.0f;
    bool question = false;  // the check failed: ask kNotConsistentQuestion before saving
    bool ok() const { return message.empty(); }
};

// The scale from the marks' vertical distance, its check and the record: refuses equal latitudes
// ("Latitudes cannot be the same") and marks at the same height (kSameHeightMessage).
MarksResult CalibrateMarks(const CalibrationMarks& marks, const nav::MessageSink& sink = {});

// Everything the dialog holds when Save Chart is pressed.
struct CalibrationForm {
    std::string description;
    std::string picturePath;  // empty: no picture loaded
    PicturePoint mark1;       // twips, what the labels x1, y1 read as numbers
    PicturePoint mark2;
    nav::PositionBoxes boxes1;  // reset to "0" where a number box held no number
    nav::PositionBoxes boxes2;
    bool linear = false;
    float twipsPerPixelX = 15.0f;
    float twipsPerPixelY = 15.0f;
};

// All checks of Save Chart up to the filled record: the first message in the order the dialog
// checks, or the record with description and picture path and the consistency result. A picture
// path that a chart file cannot hold is refused after the checks of the marks, so that the user
// is not asked the consistency question for a chart that cannot be saved.
MarksResult CheckSaveChart(CalibrationForm& form, const nav::MessageSink& sink = {});

}  // namespace chart
