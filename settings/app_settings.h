#pragma once

#include <cstdint>
#include <string>

namespace settings {

// The process-wide setting variables: loaded once at start-up, changed in memory while the
// program runs, saved once at a normal exit. Defaults are those of a missing settings file.
struct AppSettings {
    bool FirstTime = true;

    // Serial port ("Comm").
    std::string Baudrate = "4800";
    std::string Bits = "8";
    std::string Parity = "N";
    std::string StopBits = "1";
    std::string Port = "1";
    int16_t Handshake = 0;
    int16_t Buffer = 1024;
    int16_t RThreshold = 100;
    int16_t PollInterval = 100;  // read only: "Comm"/"Interval" is never written
    std::string Device1;         // the device each port number opens; empty: the platform default
    std::string Device2;
    std::string Device3;
    std::string Device4;
    // Where communication reads from: "Serial", "TCP", "UDP" or "gpsd"; the host of TCP and
    // gpsd; the network port, empty for the usual port of the source. "Comm"/"Source", "Host",
    // "NetPort", written once they differ from these or the file holds them.
    std::string CommSource = "Serial";
    std::string NetHost = "localhost";
    std::string NetPort;
    bool AcceptNmea23 = false;  // decoder options, "Comm"/"Nmea23", "Checksum", "SkipVoid"
    bool VerifyChecksum = false;
    bool SkipVoidFixes = false;

    // The current position of the vessel, signed decimal degrees.
    float CurLat = 0.0f;
    float CurLon = 0.0f;

    std::string DistanceUnit = "Nm";
    float DistanceFactor = 1.0f;

    int16_t TrackInterval = 60;
    int16_t TestRate = 1;
    float VesselSpeed = 5.0f;
    float UserVariation = 0.0f;
    float AnchorWatch = 0.0f;

    float SheetScale = 10.0f;
    bool ShowSheetGrid = false;
    bool ShowSheetCircles = false;
    bool ShowSheetTrack = false;
    float GridDist = 1.0f;
    bool ShowChartCircles = false;
    bool ShowChartTrack = false;
    // "&Follow vessel": the tracking tick keeps the vessel away from the edges of the view.
    // "Chart"/"FollowVessel", written once it is on or the file holds it.
    bool FollowVessel = false;
    // The tracksheet's "&Follow vessel": the tracking tick keeps the vessel inside the middle
    // half of the view. "Tracksheet"/"FollowVessel", written once it is off or the file holds it.
    bool FollowSheetVessel = true;

    // The AIS targets ("AIS"), written once they differ from these or the file holds them: a
    // target closer than AisCpaLimit (nautical miles, "CpaAlarm") within AisTcpaLimit minutes
    // ("TcpaAlarm") is dangerous; AisAlarm ("Alarm") sounds it unless the own speed is below
    // AisQuietBelow knots ("NoAlarmBelow"). "Show &AIS targets" of the Chart and Tracksheet
    // menus ("Chart", "Sheet").
    float AisCpaLimit = 0.5f;
    float AisTcpaLimit = 20.0f;
    bool AisAlarm = true;
    float AisQuietBelow = 0.0f;
    bool ShowChartAis = true;
    bool ShowSheetAis = true;

    // The NMEA output ("Output"): where it goes ("None", "Serial", "TCP" or "UDP"); the serial
    // output's device (a port number 1 to 4 or a device's path) and speed; the UDP host (a
    // broadcast address is allowed); the network port, empty for 10110; what is sent. "To",
    // "Device", "Baudrate", "Host", "Port", "Autopilot", "Repeat", written once they differ
    // from these or the file holds them.
    std::string OutputTo = "None";
    std::string OutputDevice = "2";
    std::string OutputBaudrate = "4800";
    std::string OutputHost = "255.255.255.255";
    std::string OutputPort;
    bool OutputAutopilot = true;
    bool OutputRepeat = false;
};

}  // namespace settings
