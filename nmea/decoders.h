#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "nav/calc.h"
#include "nav/goto_request.h"
#include "nav/message_sink.h"
#include "nmea/assembler.h"
#include "nmea/clock.h"
#include "nmea/fields.h"
#include "nmea/fix_day.h"
#include "nmea/live_labels.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"

// The decoders of RMC, GGA, RMA, RMB and VTG: each counts its sentence, checks the comma count,
// cuts the fields, validates the positions and stores the values in the navigation state, the
// current position (CurLat, CurLon) and the live labels. Input errors are only counted.
namespace nmea {

// What the decoders work on: the caller's own objects, handed in by reference.
struct DecoderContext {
    DecoderContext(NavState& state, SentenceCounters& counters, settings::AppSettings& settings,
                   LiveLabels& labels, nav::GotoRequest& go, nav::CalcRecord& calc,
                   Clock localTime = LocalClock{}, nav::MessageSink messages = {})
        : State(state),
          Counters(counters),
          Settings(settings),
          Labels(labels),
          Goto(go),
          Calc(calc),
          LocalTime(std::move(localTime)),
          Messages(std::move(messages)) {}

    NavState& State;
    SentenceCounters& Counters;
    settings::AppSettings& Settings;  // CurLat, CurLon, distance unit and the decoder options
    LiveLabels& Labels;
    nav::GotoRequest& Goto;
    nav::CalcRecord& Calc;  // the shared record the GGA-derived course goes through

    // The computer's local date and time (RMA time and date).
    Clock LocalTime;
    // The computer's clock in UTC: the date of a GGA while no RMC has given one.
    Clock UtcTime = UtcClock{};

    // Messages of the course calculation ("Wrong value in latitude detected" for a GGA fix at
    // 90 degrees). Empty by default: NMEA input errors are never shown to the user.
    nav::MessageSink Messages;

    // Incremented once for every sentence that stores a new CurLat (and then, normally, CurLon);
    // a follower compares it with the count it saw last.
    std::uint64_t PositionUpdates = 0;

    // The UTC day of the last fix whose day is known: set by every RMC decoded since the input
    // started and carried on by each GGA after it, so that a long run of GGA alone still counts
    // the midnights. A GGA takes its date from it.
    std::optional<FixDay> LastFixDay;

    // A source starts feeding sentences: what an earlier input said of the day no longer holds.
    void InputStarted() { LastFixDay.reset(); }
};

enum class DecodeResult {
    Decoded,    // one of the five types, accepted
    Discarded,  // one of the five types, counted as discarded
    Ignored,    // any other type: not decoded, not counted
};

// Dispatches a complete sentence ("$" … "*hh", no line end) by SentenceType to its decoder;
// proprietary and encapsulated ("!") sentences are ignored.
DecodeResult DecodeSentence(DecoderContext& context, std::string_view sentence);

// The decoders themselves; each runs the common frame (count, options, comma count) first.
// They return what DecodeSentence would.
DecodeResult DecodeRmc(DecoderContext& context, std::string_view sentence);
DecodeResult DecodeGga(DecoderContext& context, std::string_view sentence);
DecodeResult DecodeRma(DecoderContext& context, std::string_view sentence);
DecodeResult DecodeRmb(DecoderContext& context, std::string_view sentence);
DecodeResult DecodeVtg(DecoderContext& context, std::string_view sentence);

// The assembler's handler that decodes into `context` (which must outlive the assembler's use
// of it).
SentenceHandler DecoderHandler(DecoderContext& context);

// The comma count a type is checked against without the NMEA 2.3 option (11 for "RMC"); -1 for
// a type that is not decoded.
int ExpectedCommas(std::string_view type);

}  // namespace nmea
