/*
 * Finds the decoder for a sentence in one table and runs it through a common frame of counting and
 * tests. The table row supplies what differs between types: comma limits, counter, void test and
 * the function that takes the fields. DecodeSentence picks the row from the sentence, the five
 * named decoders pick it by a fixed type, and both meet in RunDecoder. Every test comes before the
 * fields are stored, so a discarded sentence changes only the counters.
 */
#include "nmea/decoders.h"

#include <array>
#include <cstdint>
#include <iterator>
#include <limits>

#include "nmea/checksum.h"
#include "nmea/decoder_bodies.h"

namespace nmea {
namespace {

// Only an exact "V" is void; an empty status passes, unlike an empty GGA quality below.
bool StatusVoid(std::string_view status) {
    return status == "V";
}
bool QualityVoid(std::string_view quality) {
    return quality.empty() || quality == "0";
}

struct DecoderEntry {
    std::string_view Type;
    int Commas;        // the classic layout
    int Nmea23Commas;  // the most accepted with AcceptNmea23 (added trailing fields)
    // A pointer to member, so the constant table can name a counter that lives in whichever
    // context is passed in.
    SentenceCount SentenceCounters::*Count;
    int StatusField;  // tested by SkipVoidFixes; -1: none
    // Null in the rows whose StatusField is -1; the frame tests this pointer before it indexes the
    // fields.
    bool (*IsVoid)(std::string_view field);
    bool (*TakeFields)(DecoderContext&, const SentenceFields&);
};

constexpr DecoderEntry kDecoders[] = {
    {"RMC", 11, 13, &SentenceCounters::RMC, 2, StatusVoid, detail::RmcFields},
    {"RMB", 13, 14, &SentenceCounters::RMB, -1, nullptr, detail::RmbFields},
    {"RMA", 11, 11, &SentenceCounters::RMA, 1, StatusVoid, detail::RmaFields},
    {"GGA", 14, 14, &SentenceCounters::GGA, 6, QualityVoid, detail::GgaFields},
    {"VTG", 8, 9, &SentenceCounters::VTG, -1, nullptr, detail::VtgFields},
};

// The three letters of a type as one number, so that finding a decoder is five compares.
constexpr std::uint32_t TypeCode(std::string_view type) {
    // The casts stop a char above 127 from sign-extending over the other letters. "RMC" becomes
    // 0x524D43.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(type[0])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(type[1])) << 8 |
           static_cast<unsigned char>(type[2]);
}

// Computed from kDecoders at compile time, so index i means the same decoder in both arrays, also
// after rows are added or reordered.
constexpr std::array<std::uint32_t, std::size(kDecoders)> kTypeCodes = [] {
    std::array<std::uint32_t, std::size(kDecoders)> codes{};
    for (std::size_t i = 0; i < codes.size(); ++i) {
        codes[i] = TypeCode(kDecoders[i].Type);
    }
    return codes;
}();

const DecoderEntry* FindDecoder(std::string_view type) {
    // TypeCode reads exactly three characters, so other lengths must be turned away first.
    if (type.size() != 3) {
        return nullptr;
    }
    std::uint32_t code = TypeCode(type);
    for (std::size_t i = 0; i < kTypeCodes.size(); ++i) {
        if (kTypeCodes[i] == code) {
            return &kDecoders[i];
        }
    }
    return nullptr;
}

// The counts never wrap, so Discarded <= Received holds however long the program runs.
void Bump(std::int32_t& count) {
    if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }
}

bool CommasAccepted(const DecoderEntry& entry, int commas, const settings::AppSettings& options) {
    if (commas == entry.Commas) {
        return true;
    }
    // With the option on, RMC passes with 11, 12 or 13 commas. RMA and GGA have equal limits, so
    // the option changes nothing for them.
    return options.AcceptNmea23 && commas > entry.Commas && commas <= entry.Nmea23Commas;
}

// The common frame: count, the optional checksum test, the comma count, the optional void-fix
// test, then the decoder's own steps.
DecodeResult RunDecoder(const DecoderEntry& entry, DecoderContext& context,
                        std::string_view sentence) {
    SentenceCount& count = context.Counters.*entry.Count;
    // Counted before any test, so a sentence discarded later still shows in Received. GgaFields
    // relies on these counts: one RMC, RMA or VTG, even a discarded one, ends its own derivation
    // of course and speed.
    Bump(count.Received);
    const settings::AppSettings& options = context.Settings;
    bool accepted = !options.VerifyChecksum || ChecksumMatches(sentence);
    if (accepted) {
        SentenceFields fields(sentence);
        accepted = CommasAccepted(entry, fields.Commas(), options);
        if (accepted) {
            // The classic count is handed over, not the sentence's own, so added trailing fields
            // do not shift the last field: in an RMC with 12 commas it is still field 11.
            fields.SetLastField(entry.Commas);
            accepted = !(options.SkipVoidFixes && entry.IsVoid &&
                         entry.IsVoid(fields[entry.StatusField])) &&
                       entry.TakeFields(context, fields);
        }
    }
    if (!accepted) {
        Bump(count.Discarded);
        return DecodeResult::Discarded;
    }
    return DecodeResult::Decoded;
}

DecodeResult RunDecoder(std::string_view type, DecoderContext& context, std::string_view sentence) {
    // The lookup result is used without a null test, so type must be one from the table. The
    // sentence's own type is not compared with it.
    return RunDecoder(*FindDecoder(type), context, sentence);
}

}  // namespace

DecodeResult DecodeSentence(DecoderContext& context, std::string_view sentence) {
    const DecoderEntry* entry = IsProprietary(sentence) || IsEncapsulated(sentence)
                                    ? nullptr
                                    : FindDecoder(SentenceType(sentence));
    if (entry == nullptr) {
        return DecodeResult::Ignored;
    }
    return RunDecoder(*entry, context, sentence);
}

DecodeResult DecodeRmc(DecoderContext& context, std::string_view sentence) {
    return RunDecoder("RMC", context, sentence);
}
DecodeResult DecodeGga(DecoderContext& context, std::string_view sentence) {
    return RunDecoder("GGA", context, sentence);
}
DecodeResult DecodeRma(DecoderContext& context, std::string_view sentence) {
    return RunDecoder("RMA", context, sentence);
}
DecodeResult DecodeRmb(DecoderContext& context, std::string_view sentence) {
    return RunDecoder("RMB", context, sentence);
}
DecodeResult DecodeVtg(DecoderContext& context, std::string_view sentence) {
    return RunDecoder("VTG", context, sentence);
}

SentenceHandler DecoderHandler(DecoderContext& context) {
    // The result is dropped here; for a caller of the handler the outcome shows only in the
    // context, such as its counters.
    return [&context](std::string_view sentence) { DecodeSentence(context, sentence); };
}

int ExpectedCommas(std::string_view type) {
    const DecoderEntry* entry = FindDecoder(type);
    return entry ? entry->Commas : -1;
}

}  // namespace nmea
