#pragma once

#include <optional>
#include <string>

#include "settings/app_settings.h"

namespace settings {

// What the setup dialog's controls hold: the texts of its boxes and which options are chosen.
struct SetupEntries {
    std::optional<std::string> baudrate;  // the chosen list item; none chosen keeps Baudrate
    bool parityYes = false;
    bool bits7 = false;
    bool stopBits1 = true;
    std::string port = "1";  // the caption of the chosen port option
    int handshake = 0;       // the chosen option's index; -1 when none is chosen
    std::string commBuffer;
    std::string rThreshold;
    std::string commSource = "Serial";  // the settings' name of the chosen source
    std::string netHost;
    std::string netPort;  // empty: the usual port of the source
    bool acceptNmea23 = false;
    bool verifyChecksum = false;
    bool skipVoidFixes = false;

    int unit = 0;  // index into nav::kDistanceUnits; -1 when none is chosen
    std::string interval;
    std::string testRate;
    std::string vSpeed;  // in the chosen unit per hour
    std::string variation;
    bool variationWest = false;
    std::string gridDist;

    std::string aisCpa;   // in the chosen unit
    std::string aisTcpa;  // minutes
    bool aisAlarm = true;
    std::string aisQuietBelow;  // knots

    // The NMEA output, as typed; an empty port is the usual one.
    std::string outputTo = "None";
    std::string outputDevice;
    std::string outputBaudrate;
    std::string outputHost;
    std::string outputPort;
    bool outputAutopilot = true;
    bool outputRepeat = false;
};

// The controls as the dialog opens on `settings`.
SetupEntries EntriesOf(const AppSettings& settings);

// The boxes the checks name, so the dialog can put the focus on the one that failed.
enum class SetupField {
    GridDist,
    TestRate,
    CommBuffer,
    RThreshold,
    VSpeed,
    Variation,
    AisCpa,
    AisTcpa,
    AisQuietBelow
};

// "&Ok": the checks in their order, the first failure giving its message and its field; when all
// pass, `settings` is `current` with every entry stored. Typed numbers may use one decimal
// comma.
struct SetupOutcome {
    bool ok = false;
    std::string message;  // the first failed check's message
    SetupField field = SetupField::GridDist;
    AppSettings settings;  // when ok
};
SetupOutcome ConfirmSetup(const SetupEntries& entries, const AppSettings& current);

}  // namespace settings
