// Sentence assembly and decoding on arbitrary input: the first byte picks the decoder options
// and the distance unit, the next two where the rest is cut into three appended pieces (with an
// Assemble after the first two); the lowest bit of the third whether a line feed ends a
// sentence too. Checked: the assembler gives the same sentences and drops the same over-long
// runs as the character-at-a-time rules, counters stay consistent, a discarded sentence
// changes nothing, every decoded sentence leaves the current position on the globe, and text
// appended within a bound (the second byte) keeps its newest characters.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "nav/calc.h"
#include "nmea/assembler.h"
#include "nmea/decoders.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The assembly rules applied one character at a time, as the reference.
class ReferenceAssembler {
  public:
    explicit ReferenceAssembler(bool lineFeedEnds) : lineFeedEnds_(lineFeedEnds) {}
    void Feed(std::string_view text) {
        for (char c : text) {
            const bool stop = nmea::IsSentenceStart(c) || c == '\r' || (lineFeedEnds_ && c == '\n');
            if (overlong_ && !stop) {
                ++dropped;
                continue;
            }
            overlong_ = false;
            if (nmea::IsSentenceStart(c)) {
                sentence_ = std::string(1, c);
                open_ = true;
            } else if (open_ && stop) {
                sentences.push_back(sentence_);
                open_ = false;
            } else if (open_) {
                if (sentence_.size() + 1 > nmea::SentenceAssembler::kMaxSentenceLength) {
                    dropped += sentence_.size() + 1;
                    open_ = false;
                    overlong_ = true;
                } else {
                    sentence_ += c;
                }
            }
        }
    }
    std::vector<std::string> sentences;
    std::uint64_t dropped = 0;  // the characters of over-long runs

  private:
    std::string sentence_;
    bool open_ = false;
    bool overlong_ = false;
    bool lineFeedEnds_;
};

void CheckCounts(const nmea::SentenceCounters& c) {
    for (const nmea::SentenceCount* count : {&c.RMC, &c.RMB, &c.RMA, &c.GGA, &c.VTG}) {
        Check(count->Discarded >= 0 && count->Discarded <= count->Received);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    std::uint8_t flags = data[0];
    std::string_view input(reinterpret_cast<const char*>(data + 3), size - 3);
    std::size_t cut1 = data[1] % (input.size() + 1);
    std::size_t cut2 = cut1 + data[2] % (input.size() - cut1 + 1);

    nmea::NavState state;
    nmea::SentenceCounters counters;
    settings::AppSettings settings;
    settings.AcceptNmea23 = flags & 1;
    settings.VerifyChecksum = flags & 2;
    settings.SkipVoidFixes = flags & 4;
    static const char* const kUnits[] = {"Nm", "Km", "M", "Fathom"};
    settings.DistanceUnit = kUnits[(flags >> 3) & 3];
    settings.DistanceFactor = (flags & 32) ? 1.852f : 1.0f;
    nmea::LiveLabels labels;
    nav::GotoRequest go;
    go.RmbGotoTaken = flags & 64;
    nav::CalcRecord calc;
    nmea::DecoderContext context(state, counters, settings, labels, go, calc,
                                 [] { return nmea::LocalDateTime{2026, 12, 20, 9, 5, 7}; });

    const bool lineFeedEnds = data[2] & 1;
    std::vector<std::string> recorded;
    std::vector<std::string> dispatched;
    nmea::SentenceAssembler assembler([&](std::string_view sentence) {
        dispatched.emplace_back(sentence);
        Check(!sentence.empty() && nmea::IsSentenceStart(sentence.front()));
        Check(sentence.find('\r') == std::string_view::npos);
        Check(!lineFeedEnds || sentence.find('\n') == std::string_view::npos);
        const nmea::NavState before = state;
        const float lat = settings.CurLat;
        const float lon = settings.CurLon;
        nmea::DecodeResult result = nmea::DecodeSentence(context, sentence);
        CheckCounts(counters);
        if (result == nmea::DecodeResult::Discarded) {
            Check(state == before && settings.CurLat == lat && settings.CurLon == lon);
        }
        if (result == nmea::DecodeResult::Decoded) {
            Check(std::fabs(settings.CurLat) <= 90.0f && std::fabs(settings.CurLon) <= 180.0f);
        }
        if (go.RmbGotoTaken && go.IsSet()) {
            Check(std::fabs(go.GotoLat) <= 90.0f && std::fabs(go.GotoLon) <= 180.0f);
        }
    });
    assembler.SetLineFeedEnds(lineFeedEnds);
    if (flags & 128) {
        assembler.SetRecorder([&](std::string_view sentence) { recorded.emplace_back(sentence); });
    }
    // The first piece straight from a buffer of the caller's, which is then overwritten, or
    // through CommBuffer; the parity of the cut chooses.
    if (cut1 % 2 == 1) {
        std::string piece(input.substr(0, cut1));
        assembler.AssembleText(piece);
        piece.assign(piece.size(), '$');
    } else {
        assembler.Append(input.substr(0, cut1));
        assembler.AssembleSentences();
    }
    assembler.Append(input.substr(cut1, cut2 - cut1));
    assembler.Append(input.substr(cut2));
    assembler.AssembleSentences();
    Check(assembler.CommBuffer().empty());

    ReferenceAssembler reference(lineFeedEnds);
    reference.Feed(input);
    Check(dispatched == reference.sentences);
    Check(assembler.DroppedBytes() == reference.dropped);
    Check(!(flags & 128) || recorded == dispatched);

    // The waiting bound, at a size the input can exceed: the newest characters are kept.
    const std::size_t bound = data[1];
    std::string waiting(input.substr(0, cut1));
    const std::string whole = waiting + std::string(input.substr(cut1));
    const std::size_t dropped = nmea::AppendWithin(waiting, input.substr(cut1), bound);
    Check(waiting.size() == std::min(whole.size(), bound));
    Check(dropped + waiting.size() == whole.size());
    Check(std::string_view(whole).substr(dropped) == waiting);
    return 0;
}
