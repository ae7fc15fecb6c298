#pragma once

#include <span>
#include <string>

#include "tools/arguments.h"
#include "tools/output_buffer.h"

// The tool's commands. Each calls the core and prints its result as one JSON line; none has
// navigation logic of its own.
namespace tools {

// course LAT1 LON1 LAT2 LON2: {"Course", "Distance", "messages"}.
void RunCourse(std::span<const float> numbers, OutputBuffer& out);
// endpos LAT1 LON1 COURSE DISTANCE: {"Lat2", "Lon2", "messages"}.
void RunEndPos(std::span<const float> numbers, OutputBuffer& out);
// readpos: {"ok", "lat", "lon", "boxes"} or {"ok", "message", "boxes"}.
void RunReadPos(std::span<const std::string> boxes, int suffix, OutputBuffer& out);
// showpos LAT LON: the six box texts and "format".
void RunShowPos(std::span<const float> numbers, OutputBuffer& out);

// decode: one line per sentence (or only the last with --summary). Returns the exit status:
// 0, or 1 when the input cannot be read (the reason is on standard error).
int RunDecode(const DecodeArguments& arguments, OutputBuffer& out);

}  // namespace tools
