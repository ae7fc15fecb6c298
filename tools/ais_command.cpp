#include <optional>
#include <string_view>

#include "ais/cpa.h"
#include "ais/receiver.h"
#include "nmea/assembler.h"
#include "tools/ais_json.h"
#include "tools/commands.h"
#include "tools/input_reader.h"

namespace tools {
namespace {

// The AIS side of the input chain: the program's sentence assembly, each "!" sentence to the
// AIS receiver, one line per message (or the counts at the end with --summary).
class AisRun : public InputRun {
  public:
    AisRun(const AisArguments& arguments, OutputBuffer& out) : arguments_(arguments), out_(out) {
        assembler_.SetHandler([this](std::string_view sentence) { TakeSentence(sentence); });
    }

    void Take(std::string_view text) override { assembler_.AssembleText(text); }
    bool Done() const override { return arguments_.count > 0 && messages_ >= arguments_.count; }
    void SetLineFeedEnds(bool on) override { assembler_.SetLineFeedEnds(on); }
    void Finish() override {
        if (arguments_.summary) {
            WriteAisSummary(out_, receiver_.Counters(), receiver_.FragmentCounters());
        }
    }

  private:
    void TakeSentence(std::string_view sentence) {
        if (Done() || !nmea::IsEncapsulated(sentence)) {
            return;
        }
        const ais::Message* message = receiver_.Take(sentence, ais::SteadySeconds());
        if (message == nullptr) {
            return;
        }
        ++messages_;
        if (!arguments_.summary) {
            WriteAisLine(out_, *message, ApproachOf(*message));
        }
    }

    // The own vessel and the target at the same instant: nothing to carry forward.
    std::optional<ais::Approach> ApproachOf(const ais::Message& m) const {
        const std::optional<double> lat = m.Lat();
        const std::optional<double> lon = m.Lon();
        if (!arguments_.own || !lat || !lon) {
            return std::nullopt;
        }
        const auto& own = *arguments_.own;
        const ais::Motion ownMotion{own[0], own[1], own[3], own[2], 0.0};
        const ais::Motion target{*lat, *lon, m.Speed().value_or(0.0), m.Course().value_or(0.0),
                                 0.0};
        return ais::ClosestApproach(ownMotion, target);
    }

    const AisArguments& arguments_;
    OutputBuffer& out_;
    nmea::SentenceAssembler assembler_;
    ais::AisReceiver receiver_;
    long messages_ = 0;
};

}  // namespace

int RunAis(const AisArguments& arguments, OutputBuffer& out) {
    AisRun run(arguments, out);
    return ReadInput(arguments.file, arguments.seconds, run, out);
}

}  // namespace tools
