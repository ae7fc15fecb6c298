#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "nav/units.h"
#include "nmea/comm_source.h"
#include "nmea/decoders.h"
#include "nmea/fix_watch.h"
#include "nmea/gpsd_relay.h"
#include "settings/app_settings.h"
#include "tools/commands.h"
#include "tools/decode_json.h"
#include "tools/input_reader.h"

namespace tools {
namespace {

// The program's shared state as it starts, with the options the command line gives.
void ApplyArguments(const DecodeArguments& arguments, app::AppContext& context) {
    settings::AppSettings& settings = context.settings;
    settings.DistanceUnit = arguments.unit;
    settings.DistanceFactor = nav::UnitFactor(arguments.unit);
    settings.AcceptNmea23 = arguments.nmea23;
    settings.VerifyChecksum = arguments.checksum;
    settings.SkipVoidFixes = arguments.skipVoid;
    if (arguments.clock) {
        // One fixed time for both clocks: the local one of RMA and the UTC one of GGA.
        context.decoders.LocalTime = [fixed = *arguments.clock] { return fixed; };
        context.decoders.UtcTime = context.decoders.LocalTime;
    }
}

// The program's input chain for one run: text in, one JSON line per sentence out (or only
// the last with --summary), and no sentence after --count of them.
class DecodeRun : public InputRun {
  public:
    DecodeRun(const DecodeArguments& arguments, OutputBuffer& out)
        : arguments_(arguments), out_(out) {
        ApplyArguments(arguments, context_);
        // The handler holds a pointer to this object, so a DecodeRun must not be copied or moved
        // once built.
        context_.assembler.SetHandler([this](std::string_view sentence) { Decode(sentence); });
    }

    void Take(std::string_view text) override { context_.assembler.AssembleText(text); }
    bool Done() const override { return arguments_.count > 0 && decoded_ >= arguments_.count; }
    void SetLineFeedEnds(bool on) override { context_.assembler.SetLineFeedEnds(on); }

    std::string_view LastSentence() const { return lastSentence_; }

    void Finish() override {
        if (arguments_.summary) {
            SentenceOutcome last{LastSentence(), lastResult_.value_or(nmea::DecodeResult::Ignored)};
            WriteDecodedLine(out_, lastResult_ ? &last : nullptr, context_);
        }
        // Runs longer than any sentence can be were dropped at the assembly's bound.
        const std::string dropped = nmea::DroppedText(context_.assembler.DroppedBytes());
        if (!dropped.empty()) {
            out_.Flush();
            std::fprintf(stderr, "voyagotool: %s\n", dropped.c_str());
        }
    }

  private:
    // The "$" sentences only: AIS and the other encapsulated sentences are the ais command's.
    void Decode(std::string_view sentence) {
        if (Done() || nmea::IsEncapsulated(sentence)) {
            return;
        }
        ++decoded_;
        nmea::DecodeResult result = nmea::DecodeSentence(context_.decoders, sentence);
        if (arguments_.summary) {
            lastResult_ = result;
            lastSentence_.assign(sentence);
        } else {
            SentenceOutcome outcome{sentence, result};
            WriteDecodedLine(out_, &outcome, context_);
        }
    }

    const DecodeArguments& arguments_;
    OutputBuffer& out_;
    app::AppContext context_;
    long decoded_ = 0;
    // With --summary only the last decoded sentence and its result are kept.
    std::optional<nmea::DecodeResult> lastResult_;
    std::string lastSentence_;
};

}  // namespace

int RunDecode(const DecodeArguments& arguments, OutputBuffer& out) {
    DecodeRun run(arguments, out);
    return ReadInput(arguments.file, arguments.seconds, run, out);
}

}  // namespace tools
