#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

// voyagotool chart: the chart file, the projections and Save Chart's calibration.
//   chart dump FILE.CHT                      {"Description", "RefLat", "RefLon", "RefX", "RefY",
//                                             "Scale", "Projection", "BitmapPath"}
//   chart make OUT.CHT < OBJECT              writes such an object (without "Projection")
//   chart geo2px FILE.CHT LAT LON            {"X", "Y", "messages"}
//   chart px2geo FILE.CHT X Y                {"Lat", "Lon", "messages"}
//   chart calibrate [--linear] [--tpp N] X1 Y1 LAT1 LON1 X2 Y2 LAT2 LON2
//                                            {"ok", "question", "dx", "dy", "RefLat", "RefLon",
//                                             "RefX", "RefY", "Scale"} or {"ok", "message"}
//   chart import FILE [OUT.CHT]              the record of a georeferenced chart with its fit
namespace tools {

// Runs the chart command given by the arguments after "chart", printing to standard output and
// its faults to standard error. Returns the exit status: 0 done, 1 a refused or unreadable file,
// a bad object or a failed write, 2 usage.
int RunChartCommand(std::span<const std::string_view> args, std::istream& in);

}  // namespace tools
