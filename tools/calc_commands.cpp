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

}  // namespace

void RunCourse(std::span<const float> numbers, OutputBuffer& out) {
    nav::CalcRecord record;
    record.Lat1 = numbers[0];
    record.Lon1 = numbers[1];
    record.Lat2 = numbers[2];
    record.Lon2 = numbers[3];
    MessageLog log;
    nav::CourseDistance(record, log.Sink());

    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("Course", record.Course);
    json.Field("Distance", record.Distance);
    log.Write(json);
    json.EndObject();
    out.EndLine();
}

void RunEndPos(std::span<const float> numbers, OutputBuffer& out) {
    nav::CalcRecord record;
    record.Lat1 = numbers[0];
    record.Lon1 = numbers[1];
    record.Course = numbers[2];
    record.Distance = numbers[3];
    MessageLog log;
    nav::EndPosition(record, log.Sink());

    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("Lat2", record.Lat2);
    json.Field("Lon2", record.Lon2);
    log.Write(json);
    json.EndObject();
    out.EndLine();
}

}  // namespace tools
