/*
 * Runs two navigation calculations on four singles and prints two fields of the filled record as
 * one JSON line. The nav code writes its results into the same record that held the inputs, while
 * texts it passes to the sink are gathered and follow the results under "messages".
 */
#include <string>
#include <vector>

#include "nav/calc.h"
#include "tools/commands.h"
#include "tools/json_writer.h"

namespace tools {
namespace {

// Collects what the calculation would have shown in message boxes, in order.
struct MessageLog {
    std::vector<std::string> messages;

    // The returned sink holds a pointer to this log, so the log must outlive it and must not be
    // moved while the calculation runs.
    nav::MessageSink Sink() {
        return [this](std::string_view message) { messages.emplace_back(message); };
    }

    void Write(JsonWriter& json) const {
        json.Key("messages");
        json.BeginArray();
        for (const std::string& message : messages) {
            json.String(message);
        }
        json.EndArray();
    }
};

// One line: the two results of a calculation, then the messages it would have shown.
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

}  // namespace

// The values are read by index without a size check, so the caller must pass at least four.
void RunCourse(std::span<const float> numbers, OutputBuffer& out) {
    nav::CalcRecord record;
    nav::SetPositions(record, {numbers[0], numbers[1]}, {numbers[2], numbers[3]});
    MessageLog log;
    nav::CourseDistance(record, log.Sink());
    WriteResult(out, "Course", record.Course, "Distance", record.Distance, log);
}

void RunEndPos(std::span<const float> numbers, OutputBuffer& out) {
    nav::CalcRecord record{
        .Lat1 = numbers[0], .Lon1 = numbers[1], .Course = numbers[2], .Distance = numbers[3]};
    MessageLog log;
    nav::EndPosition(record, log.Sink());
    WriteResult(out, "Lat2", record.Lat2, "Lon2", record.Lon2, log);
}

}  // namespace tools
