#pragma once

#include "settings/app_settings.h"

namespace settings_test {

// Settings far from the defaults, so that a value the setup stores from the wrong field shows.
inline settings::AppSettings SetupSample() {
    settings::AppSettings s;
    s.Baudrate = "9600";
    s.Bits = "7";
    s.Parity = "Y";
    s.StopBits = "2";
    s.Port = "3";
    s.Handshake = 2;
    s.Buffer = 2048;
    s.RThreshold = 50;
    s.TrackInterval = 30;
    s.TestRate = 4;
    s.VesselSpeed = 6.0f;
    s.UserVariation = -3.5f;
    s.GridDist = 2.5f;
    s.VerifyChecksum = true;
    return s;
}

}  // namespace settings_test
