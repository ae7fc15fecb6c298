#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "nav/goto.h"
#include "nav/position.h"
#include "nmea/fix_watch.h"

// The autopilot's sentences: RMB, APB and XTE in the NMEA 0183 version 2.3 layout, talker "EC"
// (an electronic chart), made of the go-to window's figures once a second while it steers.
namespace nmea {

// At most this many characters, "$" and the line end included, as NMEA 0183 allows.
inline constexpr std::size_t kMaxSentenceChars = 82;

// What the fix the figures come from is worth to an autopilot.
enum class SteeringFix {
    Live,       // a receiver's fix, fresh: status "A", mode "A"
    Simulated,  // the test-file replay or the simulator: status "A", mode "S"
    NotValid,   // no source, no fix yet, or a stale one: status "V", mode "N"
};

// `inputLabel` is the live panel's source ("GPS", "Test", "Simul" or empty); `watch` tells
// whether a receiver's fix is stale or none has come since communication started; (0, 0) is no
// position at all.
SteeringFix SteeringFixOf(std::string_view inputLabel, const FixWatch& watch,
                          nav::Position current);

// A name as an NMEA field may carry it: printable ASCII without the characters that frame
// sentences and fields ("," "*" "$" "!" "\" "^" "~"), trailing blanks off.
std::string NmeaFieldText(std::string_view name);

// RMB, APB and XTE, each "$EC...*hh" followed by CR LF. The waypoint ids are cut so that RMB
// stays within kMaxSentenceChars (the destination's first), and APB carries the same cut
// destination id. XTE is steered left when the vessel is right of the leg.
std::array<std::string, 3> AutopilotSentences(const nav::GotoSteering& steering, SteeringFix fix);

// The sentences of one go-to: each update's set, and once the go-to ends the last set again with
// status "V", so an autopilot drops out at once instead of following the last figures; after
// that nothing until the next update.
class AutopilotFeed {
  public:
    std::array<std::string, 3> Steer(const nav::GotoSteering& steering, SteeringFix fix);
    // Empty when nothing was sent since the last end.
    std::vector<std::string> End();

  private:
    std::optional<nav::GotoSteering> last_;
};

}  // namespace nmea
