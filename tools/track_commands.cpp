/*
 * Fits a recorded track into a figure of a given size and prints its lines as one JSON object.
 * RunTrack parses the arguments, reads the record file, converts the margin to pixels and hands
 * everything to chart::FitTrace, whose result WriteFigure prints. Status 2 means a bad command
 * line and 1 a file that could not be read.
 */
#include <cstdio>
#include <string>
#include <string_view>

#include "chart/trace_fit.h"
#include "nav/number_text.h"
#include "tools/commands.h"
#include "tools/json_writer.h"
#include "waypoints/record_file.h"

namespace tools {
namespace {

constexpr int kUsageStatus = 2;
// The usual 96 dots per inch: 1440 twips per inch / 96 = 15.
constexpr double kStandardTwipsPerPixel = 15.0;

int Usage(const std::string& reason) {
    std::fprintf(stderr,
                 "voyagotool: %s\nusage: voyagotool track figure [--tpp N] FILE WIDTH HEIGHT\n",
                 reason.c_str());
    return kUsageStatus;
}

// Both sizes are in pixels; twipsPerPixel serves to bring the margin, which is kept in twips, to
// the same unit.
struct FigureArguments {
    std::string file;
    double width = 0.0;  // pixels
    double height = 0.0;
    double twipsPerPixel = kStandardTwipsPerPixel;
};

// The number of a finite decimal text, or nullopt.
std::optional<double> FiniteValue(std::string_view text) {
    if (!nav::IsFiniteNumber(text)) {
        return std::nullopt;
    }
    return nav::ValueOf(text);
}

// "--tpp" is recognised only in front of the file. For "--tpp 12 FILE 400 300" the first two
// arguments are consumed and exactly three must remain. A lone "--tpp" skips that branch and fails
// the count. Width and height need only be finite numbers; their sign is not checked here.
std::optional<FigureArguments> ParseFigure(std::span<const std::string_view> args,
                                           std::string& reason) {
    FigureArguments result;
    if (args.size() >= 2 && args[0] == "--tpp") {
        std::optional<double> tpp = FiniteValue(args[1]);
        // RunTrack divides by this value, so 0 must not get through.
        if (!tpp || *tpp <= 0.0) {
            reason = "--tpp takes a number of twips per pixel above 0";
            return std::nullopt;
        }
        result.twipsPerPixel = *tpp;
        args = args.subspan(2);
    }
    if (args.size() != 3 || args[0].empty()) {
        reason = "track figure takes a file, a width and a height";
        return std::nullopt;
    }
    std::optional<double> width = FiniteValue(args[1]);
    std::optional<double> height = FiniteValue(args[2]);
    if (!width || !height) {
        reason = "the width and the height must be numbers";
        return std::nullopt;
    }
    result.file = std::string(args[0]);
    result.width = *width;
    result.height = *height;
    return result;
}

void WriteFigure(const chart::TraceFigure& figure, OutputBuffer& out) {
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("K", static_cast<float>(figure.k));
    json.Key("Lines");
    json.BeginArray();
    for (const chart::TraceLine& line : figure.lines) {
        // A line becomes an array of four numbers: x1, y1, x2, y2.
        json.BeginArray();
        for (double value : {line.x1, line.y1, line.x2, line.y2}) {
            json.Number(static_cast<float>(value));
        }
        json.EndArray();
    }
    json.EndArray();
    json.Key("messages");
    json.BeginArray();
    // An empty message means there was none. The array is written all the same and holds at most
    // one text.
    if (!figure.message.empty()) {
        json.String(figure.message);
    }
    json.EndArray();
    json.EndObject();
    out.EndLine();
}

}  // namespace

int RunTrack(std::span<const std::string_view> args, OutputBuffer& out) {
    if (args.empty() || args[0] != "figure") {
        return Usage("track takes figure");
    }
    std::string reason;
    std::optional<FigureArguments> arguments = ParseFigure(args.subspan(1), reason);
    if (!arguments) {
        return Usage(reason);
    }
    const waypoints::RecordFileContents contents = waypoints::ReadRecordFile(arguments->file);
    if (contents.Error) {
        std::fprintf(stderr, "voyagotool: %s: %s\n", arguments->file.c_str(),
                     contents.Error->Text.c_str());
        return 1;
    }
    // An incomplete record at the end is a warning on stderr; the whole records before it are
    // still drawn and the status stays 0.
    if (contents.TrailingBytes != 0) {
        std::fprintf(stderr, "voyagotool: %s\n",
                     waypoints::TrailingBytesText(arguments->file, contents.TrailingBytes).c_str());
    }
    // Twips to pixels: at 15 twips per pixel a margin of 150 twips would come to 10 pixels.
    double margin = chart::kTraceMarginTwips / arguments->twipsPerPixel;
    WriteFigure(chart::FitTrace(contents.Records, arguments->width, arguments->height, margin),
                out);
    return 0;
}

}  // namespace tools
