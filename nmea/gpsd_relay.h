#pragma once

#include <string>
#include <string_view>

// gpsd relays the receiver's NMEA sentences once it is asked to watch with "nmea" on, between
// JSON reports of its own (one object per line). Only the NMEA lines go on to sentence assembly.
namespace nmea {

// Sent once connected: report every device, and relay its NMEA sentences.
inline constexpr std::string_view kGpsdWatch = "?WATCH={\"enable\":true,\"nmea\":true}\n";

class GpsdRelay {
  public:
    // Appends to `nmea` the parts of `received` that do not belong to a JSON line. A line may
    // arrive in pieces: whether it is JSON is decided by its first character.
    void Take(std::string_view received, std::string& nmea);
    // A new connection: the next character begins a line.
    void Reset() {
        lineStart_ = true;
        inJson_ = false;
    }

  private:
    bool lineStart_ = true;
    bool inJson_ = false;
};

}  // namespace nmea
