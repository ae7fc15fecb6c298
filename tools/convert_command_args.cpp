/*
 * Turns the arguments of convert into a checked request. Options and file names are sorted out in
 * one pass, then the two extensions are looked up in a table that gives each file's format and
 * kind, and the pair is accepted only if both can hold the same kind. The first fault ends the
 * parse with its reason in the error object.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>

#include "nav/number_text.h"
#include "tools/arguments.h"
#include "waypoints/garmin_lines.h"

namespace tools {
namespace {

struct FormatName {
    const char* extension;  // upper case
    ExchangeFormat format;
    ExchangeKind kind;  // All for GPX
    bool writable;
};

// A new format needs a row here, with its extension in upper case because FormatOf raises the
// file's extension before comparing.
constexpr FormatName kFormats[] = {
    {".WP", ExchangeFormat::Wp, ExchangeKind::Waypoints, true},
    {".RT", ExchangeFormat::Rt, ExchangeKind::Route, true},
    {".TRC", ExchangeFormat::Trc, ExchangeKind::Track, true},
    {".SWP", ExchangeFormat::Swp, ExchangeKind::Waypoints, true},
    {".RWP", ExchangeFormat::Rwp, ExchangeKind::Route, true},
    {".TWP", ExchangeFormat::Twp, ExchangeKind::Track, false},
    {".GPX", ExchangeFormat::Gpx, ExchangeKind::All, true},
};

const FormatName* FormatOf(const std::string& file) {
    // The extension is the part from the last dot: "trip.old.gpx" gives ".gpx". A name without a
    // dot, or one that is nothing but ".gpx", has an empty extension and so matches no row.
    std::string extension = std::filesystem::path(file).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const FormatName& name : kFormats) {
        if (extension == name.extension) {
            return &name;
        }
    }
    return nullptr;
}

std::optional<ToolArguments> Fail(ArgumentError& error, std::string reason) {
    error.reason = std::move(reason);
    return std::nullopt;
}

// The kind both files hold: the input's, or the output's when the input is GPX.
std::optional<ExchangeKind> CommonKind(const FormatName& in, const FormatName& out) {
    // From .GPX to .RT the result is Route, and from .GPX to .GPX it is All. From .WP to .TRC
    // there is no common kind.
    if (in.kind == ExchangeKind::All) {
        return out.kind;
    }
    if (out.kind == ExchangeKind::All || out.kind == in.kind) {
        return in.kind;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ToolArguments> ParseConvert(std::span<const std::string_view> args,
                                          ArgumentError& error) {
    ToolArguments result;
    result.command = Command::Convert;
    ConvertArguments& convert = result.convert;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        bool hasValue = i + 1 < args.size();
        if (arg == "--id") {
            // The next argument is taken as the value whatever it looks like, even with a leading
            // "--". When there is none, an empty text stands in so that the checks can follow in
            // one place.
            std::string_view value = hasValue ? args[++i] : std::string_view{};
            waypoints::RouteIdResult id = waypoints::ReadRouteId(value);
            if (!hasValue || !nav::IsNumeric(value) || !id.RouteId) {
                return Fail(error, "--id takes a route number from 0 to 99");
            }
            convert.routeId = *id.RouteId;
        } else if (arg == "--clock") {
            convert.clock = hasValue ? ParseClockTime(args[++i]) : std::nullopt;
            if (!convert.clock) {
                return Fail(error, "--clock takes a date and time YYYY-MM-DDTHH:MM:SS");
            }
        } else if (arg.starts_with("--")) {
            return Fail(error, "unknown option " + std::string(arg));
        } else {
            // Options may stand before, between or after the files, and an argument with a single
            // dash counts as a file name.
            files.emplace_back(arg);
        }
    }
    if (files.size() != 2) {
        return Fail(error, "convert takes an input and an output file");
    }
    convert.in = files[0];
    convert.out = files[1];
    const FormatName* in = FormatOf(convert.in);
    const FormatName* out = FormatOf(convert.out);
    if (in == nullptr || out == nullptr) {
        return Fail(error, "convert knows the extensions .WP .RT .TRC .SWP .RWP .TWP .GPX");
    }
    // Tested before the kinds are compared, so .WP to .TWP is reported as a read-only format and
    // not as a mismatch of contents.
    if (!out->writable) {
        return Fail(error, std::string(out->extension) + " files can only be read");
    }
    std::optional<ExchangeKind> kind = CommonKind(*in, *out);
    if (!kind) {
        return Fail(error, "a " + std::string(out->extension) + " file cannot hold what a " +
                               in->extension + " file holds");
    }
    convert.inFormat = in->format;
    convert.outFormat = out->format;
    convert.kind = *kind;
    return result;
}

}  // namespace tools
