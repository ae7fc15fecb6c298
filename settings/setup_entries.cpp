/*
 * Translates between AppSettings and what the setup dialog's controls hold, and checks what was
 * typed. EntriesOf fills the controls; ConfirmSetup runs the checks in FirstFailure and, only if
 * they pass, lets Store put the entries into a copy of the current settings. Speed and CPA limit
 * are shown in the chosen distance unit but kept in the internal one, so the order in which Store
 * changes the unit and reads these boxes matters.
 */
#include "settings/setup_entries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "nav/number_text.h"
#include "nav/units.h"
#include "settings/setting_values.h"

namespace settings {
namespace {

// Prepares the typed text first and then applies the same test that the settings file uses, so a
// number accepted here also fits the float it is stored in.
std::optional<float> RealOf(const std::string& typed) {
    return FloatValue(nav::TypedNumberText(typed));
}

// The leading numeric value rounded to an integer, held within 16 bits.
int16_t IntegerOf(const std::string& typed) {
    double value = std::round(nav::TypedValueOf(typed));
    // Out-of-range input is held at the limit, so 40000 becomes 32767; the function of the same
    // name for the settings file refuses it instead. The clamp must come before the cast, which is
    // undefined for values that do not fit.
    value = std::clamp(value, static_cast<double>(std::numeric_limits<int16_t>::min()),
                       static_cast<double>(std::numeric_limits<int16_t>::max()));
    return static_cast<int16_t>(value);
}

// Leaves `ok` false and `settings` at its defaults, so callers must not use the settings of a
// failed outcome.
SetupOutcome Failure(const char* message, SetupField field) {
    SetupOutcome outcome;
    outcome.message = message;
    outcome.field = field;
    return outcome;
}

// The AIS limits: numbers, none below zero (0 turns the limit off).
std::optional<SetupOutcome> FirstAisFailure(const SetupEntries& e) {
    // `typed` refers to a string inside `e`, so the rows are good only while the entries live.
    struct Check {
        const std::string& typed;
        const char* notNumeric;
        const char* negative;
        SetupField field;
    };
    // The order of the rows decides which message the user sees when several boxes are wrong.
    const Check checks[] = {
        {e.aisCpa, "CPA alarm not numeric", "CPA alarm cannot be negative", SetupField::AisCpa},
        {e.aisTcpa, "TCPA alarm not numeric", "TCPA alarm cannot be negative", SetupField::AisTcpa},
        {e.aisQuietBelow, "Own speed not numeric", "Own speed cannot be negative",
         SetupField::AisQuietBelow},
    };
    for (const Check& check : checks) {
        const std::optional<float> value = RealOf(check.typed);
        if (!value) {
            return Failure(check.notNumeric, check.field);
        }
        // Zero passes because it turns the limit off. The test for a number has to come first,
        // since an empty optional must not be dereferenced.
        if (*value < 0.0f) {
            return Failure(check.negative, check.field);
        }
    }
    return std::nullopt;
}

// The counts are checked as they will be stored, rounded: a typed 0.4 would store a zero.
std::optional<SetupOutcome> FirstFailure(const SetupEntries& e) {
    const std::optional<float> grid = RealOf(e.gridDist);
    if (!grid) {
        return Failure("Grid distance not numeric", SetupField::GridDist);
    }
    // Zero and negative are tested apart only to give each its own message.
    if (*grid == 0.0f) {
        return Failure("Grid distance cannot be zero", SetupField::GridDist);
    }
    // The grid and the range circles are drawn outwards at whole multiples of this distance.
    if (*grid < 0.0f) {
        return Failure("Grid distance cannot be negative", SetupField::GridDist);
    }
    if (IntegerOf(e.testRate) == 0) {
        return Failure("Testinterval cannot be zero", SetupField::TestRate);
    }
    if (IntegerOf(e.commBuffer) == 0) {
        return Failure("Rbuffer cannot be zero", SetupField::CommBuffer);
    }
    if (IntegerOf(e.rThreshold) == 0) {
        return Failure("Rthreshold cannot be zero", SetupField::RThreshold);
    }
    // Speed and variation need only be numbers; zero is allowed for both.
    if (!RealOf(e.vSpeed)) {
        return Failure("Speed not numeric", SetupField::VSpeed);
    }
    if (!RealOf(e.variation)) {
        return Failure("Variation not numeric", SetupField::Variation);
    }
    return FirstAisFailure(e);
}

// The CPA limit as the AIS page shows it.
std::string CpaText(float nauticalMiles, float distanceFactor) {
    // EntriesOf and Store both use this, because Store recognises an untouched box by comparing
    // texts. A different pattern in one of them would make every box look edited.
    return nav::FormatPattern(nav::ShownDistance(nauticalMiles, distanceFactor), "#0.00");
}

// Expects entries that passed FirstFailure. Settings that are not assigned here keep the value
// they came with.
void Store(const SetupEntries& e, AppSettings& s) {
    // Taken before the unit changes below, because the CPA text in the box was made with the old
    // factor.
    const float factorBefore = s.DistanceFactor;
    s.GridDist = RealOf(e.gridDist).value_or(s.GridDist);
    s.TestRate = IntegerOf(e.testRate);
    s.Port = e.port;
    if (e.baudrate) {
        s.Baudrate = *e.baudrate;
    }
    s.Bits = e.bits7 ? "7" : "8";
    s.Parity = e.parityYes ? "Y" : "N";
    s.StopBits = e.stopBits1 ? "1" : "2";
    s.TrackInterval = IntegerOf(e.interval);
    s.RThreshold = IntegerOf(e.rThreshold);
    // Without a chosen unit (-1) the old one stays. Factor and name are replaced together so that
    // they keep describing the same unit.
    if (e.unit >= 0 && static_cast<std::size_t>(e.unit) < nav::kDistanceUnits.size()) {
        const nav::UnitDefinition& unit = nav::kDistanceUnits[static_cast<std::size_t>(e.unit)];
        s.DistanceFactor = unit.factor;
        s.DistanceUnit = std::string(unit.name);
    }
    // -1 means that no option was chosen, and the stored handshake stays. A value the dialog
    // cannot show thus survives pressing Ok.
    if (e.handshake >= 0) {
        s.Handshake = static_cast<int16_t>(e.handshake);
    }
    s.Buffer = IntegerOf(e.commBuffer);
    // The speed is shown in the chosen unit, so it is read in the new one.
    s.VesselSpeed = nav::InternalDistance(nav::TypedValueOf(e.vSpeed), s.DistanceFactor);
    const float variation = RealOf(e.variation).value_or(0.0f);
    // The sign carries the side: 3.5 with west chosen is stored as -3.5. EntriesOf splits it
    // again.
    s.UserVariation = e.variationWest ? -variation : variation;

    // Settings that cannot work are stored as typed: starting communication says so.
    s.CommSource = e.commSource;
    s.NetHost = e.netHost;
    s.NetPort = e.netPort;
    s.AcceptNmea23 = e.acceptNmea23;
    s.VerifyChecksum = e.verifyChecksum;
    s.SkipVoidFixes = e.skipVoidFixes;

    // An untouched CPA box keeps the exact limit rather than its rounded text.
    if (e.aisCpa != CpaText(s.AisCpaLimit, factorBefore) || s.DistanceFactor != factorBefore) {
        // Reached when the box was edited or the unit changed. A limit of 0.333 shown as "0.33"
        // stays 0.333 if neither happened; under a new unit the same text means another distance
        // and is converted with the new factor.
        s.AisCpaLimit = nav::InternalDistance(RealOf(e.aisCpa).value_or(0.0f), s.DistanceFactor);
    }
    s.AisTcpaLimit = RealOf(e.aisTcpa).value_or(s.AisTcpaLimit);
    s.AisAlarm = e.aisAlarm;
    s.AisQuietBelow = RealOf(e.aisQuietBelow).value_or(s.AisQuietBelow);

    // An output that cannot work is stored as typed too: applying it says so.
    s.OutputTo = e.outputTo;
    s.OutputDevice = e.outputDevice;
    s.OutputBaudrate = e.outputBaudrate;
    s.OutputHost = e.outputHost;
    s.OutputPort = e.outputPort;
    s.OutputAutopilot = e.outputAutopilot;
    s.OutputRepeat = e.outputRepeat;
}

}  // namespace

SetupEntries EntriesOf(const AppSettings& s) {
    SetupEntries e;
    e.baudrate = s.Baudrate;
    // These three have two options each, so a stored text other than "Y", "7" or "1" shows as the
    // other option, and Store then writes "N", "8" or "2".
    e.parityYes = s.Parity == "Y";
    e.bits7 = s.Bits == "7";
    e.stopBits1 = s.StopBits == "1";
    e.port = s.Port;
    // Values outside 0 to 2 have no option and show as none chosen, which Store leaves alone.
    e.handshake = s.Handshake >= 0 && s.Handshake <= 2 ? s.Handshake : -1;
    e.commBuffer = std::to_string(s.Buffer);
    e.rThreshold = std::to_string(s.RThreshold);
    e.commSource = s.CommSource;
    e.netHost = s.NetHost;
    e.netPort = s.NetPort;
    e.acceptNmea23 = s.AcceptNmea23;
    e.verifyChecksum = s.VerifyChecksum;
    e.skipVoidFixes = s.SkipVoidFixes;

    const nav::UnitDefinition* unit = nav::FindUnit(s.DistanceUnit);
    // The distance from the start of the table is the index that Store uses to look the unit up
    // again. An unknown unit name gives -1.
    e.unit = unit ? static_cast<int>(unit - nav::kDistanceUnits.data()) : -1;
    e.interval = std::to_string(s.TrackInterval);
    e.testRate = std::to_string(s.TestRate);
    e.vSpeed = nav::FormatPattern(nav::ShownDistance(s.VesselSpeed, s.DistanceFactor), "#0.0");
    // The box shows the size without a sign and the option shows the side, so -3.5 opens as 3.5
    // west.
    e.variationWest = s.UserVariation < 0;
    e.variation = nav::PlainFloatText(std::fabs(s.UserVariation));
    e.gridDist = nav::FormatPattern(s.GridDist, "#0.00");
    e.aisCpa = CpaText(s.AisCpaLimit, s.DistanceFactor);
    e.aisTcpa = nav::PlainFloatText(s.AisTcpaLimit);
    e.aisAlarm = s.AisAlarm;
    e.aisQuietBelow = nav::PlainFloatText(s.AisQuietBelow);
    e.outputTo = s.OutputTo;
    e.outputDevice = s.OutputDevice;
    e.outputBaudrate = s.OutputBaudrate;
    e.outputHost = s.OutputHost;
    e.outputPort = s.OutputPort;
    e.outputAutopilot = s.OutputAutopilot;
    e.outputRepeat = s.OutputRepeat;
    return e;
}

SetupOutcome ConfirmSetup(const SetupEntries& entries, const AppSettings& current) {
    if (std::optional<SetupOutcome> failure = FirstFailure(entries)) {
        return *failure;
    }
    SetupOutcome outcome;
    outcome.ok = true;
    // Starting from `current` keeps settings that have no control in the dialog, such as CurLat
    // and AnchorWatch.
    outcome.settings = current;
    Store(entries, outcome.settings);
    return outcome;
}

}  // namespace settings
