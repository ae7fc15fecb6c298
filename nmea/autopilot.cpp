#include "nmea/autopilot.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "nav/number_text.h"
#include "nav/units.h"
#include "nmea/checksum.h"

namespace nmea {
namespace {

// Figures beyond any a voyage gives (a speed read as 1e30 from a bad field) are sent at this
// size, so that no sentence outgrows its limit.
constexpr double kLargest = 99999.0;
constexpr std::string_view kTalker = "EC";
// "$", "*hh" and CR LF around the body.
constexpr std::size_t kFraming = 6;

// A number with `decimals` places as the read-outs round it; an empty field for no number.
std::string Number(double value, int minIntDigits, int decimals) {
    if (!std::isfinite(value)) {
        return {};
    }
    return nav::FormatFixed(std::fmax(-kLargest, std::fmin(kLargest, value)), minIntDigits,
                            decimals);
}

// "008.6": a bearing in tenths of a degree, 360.0 written as 000.0.
std::string Bearing(double degrees) {
    if (!std::isfinite(degrees)) {
        return {};
    }
    double tenths = std::fmod(std::floor(degrees * 10.0 + 0.5), 3600.0);
    if (tenths < 0.0) {
        tenths += 3600.0;
    }
    return nav::FormatFixed(tenths / 10.0, 3, 1);
}

// "5237.000,N" and "00433.000,E": degrees and minutes to a thousandth, as the RMB decoder reads
// them back (six characters of minutes each).
std::string Coordinate(double degrees, int degreeDigits, char positive, char negative) {
    if (!std::isfinite(degrees)) {
        return ",";
    }
    const long long thousandths = std::llround(std::fabs(degrees) * 60000.0);
    char text[32];
    std::snprintf(text, sizeof text, "%0*lld%02lld.%03lld,%c", degreeDigits, thousandths / 60000,
                  thousandths % 60000 / 1000, thousandths % 1000,
                  degrees < 0.0 ? negative : positive);
    return text;
}

char Flag(bool set) {
    return set ? 'A' : 'V';
}

struct Fields {
    std::string body;

    Fields& Add(std::string_view field) {
        body += ',';
        body += field;
        return *this;
    }
    Fields& Add(char field) { return Add(std::string_view(&field, 1)); }
};

Fields Start(std::string_view type) {
    Fields fields;
    fields.body = kTalker;
    fields.body += type;
    return fields;
}

std::string Sentence(const Fields& fields) {
    return WithChecksum(fields.body) + "\r\n";
}

// What each sentence shares: the statuses, the mode and the steering side.
struct Common {
    char status;
    char mode;
    std::string xte;
    char side;
};

Common CommonOf(const nav::GotoReadout& r, SteeringFix fix) {
    Common common;
    common.status = fix == SteeringFix::NotValid ? 'V' : 'A';
    common.mode = fix == SteeringFix::Live ? 'A' : fix == SteeringFix::Simulated ? 'S' : 'N';
    common.xte = Number(std::fabs(r.xte), 1, 2);
    // Off the leg by less than the field shows, the side is only rounding noise.
    common.side = r.xte >= 0.005f ? 'L' : 'R';
    return common;
}

std::string RmbBody(const nav::GotoSteering& s, const Common& c, std::string_view origin,
                    std::string_view destination) {
    const nav::GotoReadout& r = s.readout;
    Fields rmb = Start("RMB");
    rmb.Add(c.status).Add(c.xte).Add(c.side).Add(origin).Add(destination);
    rmb.Add(Coordinate(s.destination.lat, 2, 'N', 'S'));
    rmb.Add(Coordinate(s.destination.lon, 3, 'E', 'W'));
    rmb.Add(Number(r.distance, 1, 1)).Add(Bearing(r.course)).Add(Number(r.vmg, 1, 1));
    rmb.Add(Flag(r.arrived || r.passed)).Add(c.mode);
    return rmb.body;
}

// The ids as far as RMB has room for them, the destination's first.
void FitIds(const nav::GotoSteering& s, const Common& c, std::string& origin,
            std::string& destination) {
    const std::size_t bare = RmbBody(s, c, {}, {}).size() + kFraming;
    const std::size_t room = bare < kMaxSentenceChars ? kMaxSentenceChars - bare : 0;
    if (destination.size() > room) {
        destination = NmeaFieldText(destination.substr(0, room));
    }
    if (origin.size() > room - destination.size()) {
        origin = NmeaFieldText(origin.substr(0, room - destination.size()));
    }
}

std::string Magnetic(float course, float variation) {
    return Bearing(nav::MagneticFromTrue(course, variation));
}

}  // namespace

SteeringFix SteeringFixOf(std::string_view inputLabel, const FixWatch& watch,
                          nav::Position current) {
    if (inputLabel.empty() || (current.lat == 0.0f && current.lon == 0.0f)) {
        return SteeringFix::NotValid;
    }
    if (inputLabel != "GPS") {
        return SteeringFix::Simulated;
    }
    if (!watch.Running() || watch.Stale() || !watch.AnyDecoded()) {
        return SteeringFix::NotValid;
    }
    return SteeringFix::Live;
}

std::string NmeaFieldText(std::string_view name) {
    constexpr std::string_view kReserved = ",*$!\\^~";
    std::string text;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && kReserved.find(c) == std::string_view::npos) {
            text += c;
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

std::array<std::string, 3> AutopilotSentences(const nav::GotoSteering& s, SteeringFix fix) {
    const nav::GotoReadout& r = s.readout;
    const Common c = CommonOf(r, fix);
    std::string origin = NmeaFieldText(s.originName);
    std::string destination = NmeaFieldText(s.destinationName);
    FitIds(s, c, origin, destination);

    Fields apb = Start("APB");
    apb.Add(c.status).Add(c.status).Add(c.xte).Add(c.side).Add('N');
    apb.Add(Flag(r.arrived)).Add(Flag(r.passed));
    apb.Add(Magnetic(r.legCourse, r.variation)).Add('M').Add(destination);
    apb.Add(Magnetic(r.course, r.variation)).Add('M');
    apb.Add(Magnetic(r.course, r.variation)).Add('M').Add(c.mode);

    Fields xte = Start("XTE");
    xte.Add(c.status).Add(c.status).Add(c.xte).Add(c.side).Add('N').Add(c.mode);

    return {WithChecksum(RmbBody(s, c, origin, destination)) + "\r\n", Sentence(apb),
            Sentence(xte)};
}

std::array<std::string, 3> AutopilotFeed::Steer(const nav::GotoSteering& steering,
                                                SteeringFix fix) {
    last_ = steering;
    return AutopilotSentences(steering, fix);
}

std::vector<std::string> AutopilotFeed::End() {
    if (!last_) {
        return {};
    }
    const std::array<std::string, 3> sentences = AutopilotSentences(*last_, SteeringFix::NotValid);
    last_.reset();
    return {sentences.begin(), sentences.end()};
}

}  // namespace nmea
