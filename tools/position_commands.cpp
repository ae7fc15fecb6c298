/*
 * Converts between a position and the six texts of its input boxes, printing one JSON line per
 * call. RunReadPos goes from texts to numbers and RunShowPos from numbers to texts; both leave the
 * conversion to nav and append to the shared output buffer.
 */
#include <string>

#include "nav/coordinates.h"
#include "tools/commands.h"
#include "tools/json_writer.h"

namespace tools {
namespace {

void WriteBoxArray(JsonWriter& json, const nav::PositionBoxes& boxes) {
    json.Key("boxes");
    json.BeginArray();
    for (const std::string* box :
         {&boxes.latd, &boxes.latm, &boxes.latns, &boxes.lond, &boxes.lonm, &boxes.lonwe}) {
        json.String(*box);
    }
    json.EndArray();
}

}  // namespace

// `boxTexts` must hold at least six texts, in the order of the boxes; the length is not checked
// here. A suffix of 0 stands for none and becomes an empty text. The boxes are printed whether or
// not the reading succeeded.
void RunReadPos(std::span<const std::string> boxTexts, int suffix, OutputBuffer& out) {
    nav::PositionBoxes boxes{boxTexts[0], boxTexts[1], boxTexts[2],
                             boxTexts[3], boxTexts[4], boxTexts[5]};
    std::string suffixText = suffix == 0 ? std::string() : std::to_string(suffix);
    nav::ReadPositionResult result = nav::ReadPosition(boxes, suffixText);

    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("ok", result.ok);
    if (result.ok) {
        json.Field("lat", result.position.lat);
        json.Field("lon", result.position.lon);
    } else {
        json.Field("message", result.message);
    }
    WriteBoxArray(json, boxes);
    json.EndObject();
    out.EndLine();
}

// `numbers` must hold the latitude and then the longitude.
void RunShowPos(std::span<const float> numbers, OutputBuffer& out) {
    nav::Position position{numbers[0], numbers[1]};
    nav::PositionBoxes boxes;
    nav::ShowPosition(boxes, position);

    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("latd", boxes.latd);
    json.Field("latm", boxes.latm);
    json.Field("latns", boxes.latns);
    json.Field("lond", boxes.lond);
    json.Field("lonm", boxes.lonm);
    json.Field("lonwe", boxes.lonwe);
    json.Field("format", nav::FormatPosition(position));
    json.EndObject();
    out.EndLine();
}

}  // namespace tools
