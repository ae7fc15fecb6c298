#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "ais/messages.h"

// The other stations heard: one entry per MMSI, filled from every message about it. A target
// not heard for six minutes is lost (drawn grey); after twenty it is removed. The own station
// (!AIVDO) is never a target.
namespace ais {

enum class TargetKind { ClassA, ClassB, BaseStation, AidToNavigation, Aircraft };

struct Target {
    std::uint32_t Mmsi = 0;
    TargetKind Kind = TargetKind::ClassA;
    std::string Name;
    std::string CallSign;
    std::string Destination;
    std::optional<int> ShipType;
    std::optional<int> ToBow, ToStern, ToPort, ToStarboard;  // metres
    std::optional<double> Lat, Lon;                          // degrees
    std::optional<double> Sog;                               // knots
    std::optional<double> Cog;                               // degrees true
    std::optional<int> Heading;                              // degrees true
    std::optional<int> Status;                               // navigation status 0 to 15
    double LastHeard = 0.0;                                  // seconds on the receiver's clock
    double PositionTime = 0.0;                               // when the position was received

    // The name, or the MMSI when no name was heard.
    std::string Label() const;
    bool HasPosition() const { return Lat.has_value() && Lon.has_value(); }
};

class TargetTable {
  public:
    static constexpr double kLostAfter = 6 * 60.0;
    static constexpr double kRemovedAfter = 20 * 60.0;
    // Beyond this many the one heard longest ago makes room.
    static constexpr std::size_t kMaxTargets = 2000;

    // Takes one decoded message received at `now` (seconds, steady clock); false when it is the
    // own station's or names no station (MMSI 0).
    bool Take(const Message& message, double now);
    // Removes the targets not heard for kRemovedAfter.
    void Expire(double now);
    void Clear() { targets_.clear(); }

    const std::map<std::uint32_t, Target>& Targets() const { return targets_; }
    const Target* Find(std::uint32_t mmsi) const;
    static bool IsLost(const Target& target, double now) {
        return now - target.LastHeard > kLostAfter;
    }

  private:
    Target& Entry(std::uint32_t mmsi, double now);

    std::map<std::uint32_t, Target> targets_;
};

}  // namespace ais
