#include <string>
#include <vector>

#include "nav/calc.h"
#include "tools/commands.h"
#include "tools/result_line.h"

namespace tools {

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
