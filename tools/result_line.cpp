/*
 * Writes a calculation's two named numbers and its messages as one JSON object on a line of its
 * own; the array of messages is there even when empty, so its readers need no special case.
 */
#include "tools/result_line.h"

namespace tools {

void MessageLog::Write(JsonWriter& json) const {
    json.Key("messages");
    json.BeginArray();
    for (const std::string& message : messages) {
        json.String(message);
    }
    json.EndArray();
}

void WriteResult(OutputBuffer& out, JsonName first, float firstValue, JsonName second,
                 float secondValue, const MessageLog& log) {
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field(first, firstValue);
    json.Field(second, secondValue);
    log.Write(json);
    json.EndObject();
    out.EndLine();
}

}  // namespace tools
