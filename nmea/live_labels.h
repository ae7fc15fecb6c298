#pragma once

#include <string>

namespace nmea {

// The texts of the main window's live panel. They are display and data interface at once: the
// position log, the track recorder and the chart windows read them, and `inputlab` is empty
// while no input source runs ("GPS", "Test" or "Simul" otherwise).
struct LiveLabels {
    std::string inputlab;
    std::string latitude;
    std::string longitude;
    std::string tijd;
    std::string datum;
    std::string course;
    std::string speed;
    std::string logfile;

    // What stopping an input source clears (logfile belongs to the position log).
    void ClearFix() {
        inputlab.clear();
        latitude.clear();
        longitude.clear();
        tijd.clear();
        datum.clear();
        course.clear();
        speed.clear();
    }
};

}  // namespace nmea
