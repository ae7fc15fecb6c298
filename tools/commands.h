#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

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

// ais: one line per AIS message with gpsd's field names (or one line of counts with --summary),
// with "cpa" and "tcpa" against --own. Returns what decode does.
int RunAis(const AisArguments& arguments, OutputBuffer& out);

// wp dump FILE: one line {"Flag", "Name", "Lat", "Lon"} per 34-byte record of a waypoint, route
// or track file, the name as UTF-8 with its padding. Returns 1 when the file cannot be read (what
// was read before a read error is printed), 0 otherwise; a short last record is left out and
// reported on standard error.
int RunWpDump(const std::string& file, OutputBuffer& out);
// wp make FILE: writes the records of such lines (blank lines skipped; "Flag" defaults to "A")
// to FILE, which is replaced only once every line was good and the whole write succeeded.
// Returns 1 with the line's number and fault on standard error, and nothing written, otherwise 0.
int RunWpMake(const std::string& file, std::istream& in);

// log dump FILE: one line {"cells": [eight texts], "tabs": n} per line of a position log, the
// cells as the log viewer shows them. Returns 1 when the file cannot be read, 0 otherwise.
int RunLogDump(const std::string& file, OutputBuffer& out);

// track figure [--tpp N] FILE.TRC WIDTH HEIGHT: {"K", "Lines": [[x1, y1, x2, y2], ...],
// "messages"}, the track trace fitted to a picture of WIDTH x HEIGHT pixels (N twips per pixel,
// default 15). sheet geometry --lat LAT --width TWIPS --height TWIPS --scale NM [--grid DIST]
// [--unit Nm|M|Km]: {"SheetWidth", "SheetHeight", "Left", "Top", "TwipsPerMinute",
// "GridSpacing", "messages"}, a tracksheet redraw's geometry. Both take the arguments after
// their command word and return the exit status: 0, 1 for an unreadable file, 2 for a bad
// command line (the reason and the command's usage on standard error).
int RunTrack(std::span<const std::string_view> args, OutputBuffer& out);
int RunSheet(std::span<const std::string_view> args, OutputBuffer& out);
// steer --from LAT LON --cog C --sog S [--var V] [--origin LAT LON] [--dest-id NAME]
// [--origin-id NAME] [--fix live|simulated|void] LAT2 LON2: the RMB, APB and XTE sentences the
// NMEA output sends for that situation, as sent (CR LF), not JSON. Returns 0, or 2 for a bad
// command line.
int RunSteer(std::span<const std::string_view> args, OutputBuffer& out);
// convert IN OUT: {"items", "skipped", "messages"}. Returns 1 with the reason on standard error
// when IN cannot be read or OUT not be written, 0 otherwise.
int RunConvert(const ConvertArguments& arguments, OutputBuffer& out);

}  // namespace tools
