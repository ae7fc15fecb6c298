#pragma once

#include <string>
#include <string_view>

namespace app {

// What the command line asks the start-up to do. Only ParseCommandLine sets these.
struct StartOptions {
    std::string StartWaypointFile;  // "w": load this waypoint file
    std::string StartRouteFile;     // "r": load this route file
    std::string StartChartFile;     // "c": load this chart file
    std::string StartTestFile;      // "f": replay this test file once start-up has finished
    bool AutoChart = false;         // "c" with a file: open the chart window
    bool AutoComm = false;          // "g": start reading the GPS
    bool AutoTrack = false;         // "t": open the tracksheet
    bool AutoSimulator = false;     // "s": open the simulator

    friend bool operator==(const StartOptions&, const StartOptions&) = default;
};

// Reads options of the form "/letter value" from the command-line text (the program's arguments
// joined with blanks), letters in either case. A value may follow its letter directly, after
// blanks, or after a colon (and blanks): "/w:home.wp", "/c chart1.cht", "/rroute.rt". Text before
// the first "/" and unknown letters are ignored; a later option of a letter replaces the earlier.
//
// Because "/" also separates directories here, the first word of the value of an option that
// names a file ("w", "r", "c", "f") is its path whatever it holds: "/w /home.wp",
// "/w:/home/x/home.wp" and "/w /home/x/home.wp" all name that file. After it the value ends only
// at a "/" that follows a blank and whose word holds no further "/" before a colon, so
// "/w home.wp /g" still has two options. Any other option ends at the next "/": "/g/t" is two.
StartOptions ParseCommandLine(std::string_view commandLine);

}  // namespace app
