/*
 * Runs the chart subcommands, each of which answers with one JSON line or, for make, with a chart
 * file built from a JSON object. RunChartCommand owns the output buffer and passes it to Run,
 * which picks a handler by the first word and hands it the remaining arguments. Handlers append
 * their line to the buffer and return the exit status, while faults go straight to standard error
 * through Usage or Fail. The final flush comes after Run has returned, so a failed write of the
 * output can still turn success into failure.
 */
#include "tools/chart_commands.h"

#include <cstdio>
#include <istream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "chart/calibration.h"
#include "chart/chart_record.h"
#include "chart/gdal/chart_import.h"
#include "chart/projection.h"
#include "nav/number_text.h"
#include "tools/json_line.h"
#include "tools/json_writer.h"
#include "tools/output_buffer.h"
#include "tools/result_line.h"
#include "waypoints/cp1252.h"

namespace tools {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr std::string_view kChartUsage =
    "usage: voyagotool chart dump FILE.CHT\n"
    "       voyagotool chart make OUT.CHT < OBJECT\n"
    "       voyagotool chart geo2px FILE.CHT LAT LON\n"
    "       voyagotool chart px2geo FILE.CHT X Y\n"
    "       voyagotool chart calibrate [--linear] [--tpp N] X1 Y1 LAT1 LON1 X2 Y2 LAT2 LON2\n"
    "       voyagotool chart import FILE [OUT.CHT]\n"
    "\n"
    "dump       prints a chart file as one JSON line {\"Description\", \"RefLat\", \"RefLon\",\n"
    "           \"RefX\", \"RefY\", \"Scale\", \"Projection\", \"BitmapPath\"}\n"
    "make       writes such an object from standard input (without \"Projection\": the sign\n"
    "           of \"Scale\" tells it, negative for a linear chart) as a chart file\n"
    "geo2px     the picture position of a position on the chart: {\"X\", \"Y\", \"messages\"}\n"
    "px2geo     the position of a picture position: {\"Lat\", \"Lon\", \"messages\"}\n"
    "calibrate  Save Chart's scale, consistency check and record from two marks in twips and\n"
    "           their positions; --linear for a linear chart, --tpp twips a pixel (15)\n"
    "import     the chart record of a georeferenced GeoTIFF, BSB/KAP or MBTiles file and how\n"
    "           far it lies from the file's georeferencing, in pixels: {\"ok\", \"Description\",\n"
    "           \"RefLat\", \"RefLon\", \"RefX\", \"RefY\", \"Scale\", \"Projection\", "
    "\"BitmapPath\",\n"
    "           \"Width\", \"Height\", \"Zoom\", \"exact\", \"largest\", \"mean\", \"question\"}\n"
    "           or {\"ok\", \"message\"}; writes the record as OUT.CHT when given\n"
    "Positions are signed decimal degrees, picture positions pixels of the picture at 100 %.\n";

// Returns the status as well as printing, so a handler can leave with "return Usage(...)". The
// reason comes before the usage text, and both go to standard error to keep standard output free
// for JSON.
int Usage(const std::string& reason) {
    std::fprintf(stderr, "voyagotool: %s\n", reason.c_str());
    std::fwrite(kChartUsage.data(), 1, kChartUsage.size(), stderr);
    return kUsage;
}

int Fail(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "voyagotool: %s: %s\n", file.c_str(), message.c_str());
    return kFailed;
}

// Decimal texts as singles; nullopt (after the usage) when one is no number.
std::optional<std::vector<float>> Numbers(std::span<const std::string_view> args) {
    std::vector<float> numbers;
    for (std::string_view arg : args) {
        if (!nav::IsNumeric(arg)) {
            // The status returned here is dropped because this function hands back numbers, not a
            // status. Callers must answer nullopt with kUsage and print nothing more, or the fault
            // would be reported twice.
            Usage("not a number: " + std::string(arg));
            return std::nullopt;
        }
        numbers.push_back(static_cast<float>(nav::ValueOf(arg)));
    }
    return numbers;
}

// The record of a chart file, or nullopt after its message went to standard error.
std::optional<chart::ChartRecord> ReadChart(const std::string& file) {
    chart::ChartFileContents contents = chart::ReadChartFile(file);
    if (contents.Error) {
        Fail(file, std::string(chart::kFileNotFound));
        return std::nullopt;
    }
    // Without an Error, a missing Record means that the content was refused, and Fault says why.
    // The two cases get different messages but lead the caller to the same status 1.
    if (!contents.Record) {
        Fail(file, "not a chart file: " + contents.Fault);
        return std::nullopt;
    }
    return contents.Record;
}

// Prints nothing of its own on failure, since ReadChart has already reported the fault. The buffer
// is still untouched at that point, so a refused file leaves no half-written JSON line.
int Dump(const std::string& file, OutputBuffer& out) {
    std::optional<chart::ChartRecord> record = ReadChart(file);
    if (!record) {
        return kFailed;
    }
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("Description", record->DescriptionText());
    json.Field("RefLat", record->RefLat);
    json.Field("RefLon", record->RefLon);
    json.Field("RefX", record->RefX);
    json.Field("RefY", record->RefY);
    json.Field("Scale", record->Scale);
    // Derived from the record rather than stored as a member of its own, which is why make does
    // not accept it back.
    json.Field("Projection", record->IsMercator() ? "mercator" : "linear");
    json.Field("BitmapPath", record->BitmapPath);
    json.EndObject();
    out.EndLine();
    return 0;
}

// The record an object describes; on failure `error` says why.
std::optional<chart::ChartRecord> RecordFromObject(std::string_view text, std::string& error) {
    std::optional<JsonMembers> members = ParseJsonLine(text, error);
    if (!members) {
        return std::nullopt;
    }
    chart::ChartRecord record;
    // Ties each numeric member name to the field it fills. The pointers lead into the local record
    // above, so that record must stay where it is while the loop runs.
    const std::pair<const char*, float*> singles[] = {{"RefLat", &record.RefLat},
                                                      {"RefLon", &record.RefLon},
                                                      {"RefX", &record.RefX},
                                                      {"RefY", &record.RefY},
                                                      {"Scale", &record.Scale}};
    std::vector<std::string> seen;
    for (const auto& [key, value] : *members) {
        seen.push_back(key);
        float* single = nullptr;
        // Looks at all five names and keeps the field of the one that matches. "RefX" ends with
        // the address of record.RefX, while "Description" leaves the pointer null and goes on to
        // the text members below.
        for (const auto& [name, field] : singles) {
            single = key == name ? field : single;
        }
        if (single != nullptr) {
            if (!ReadSingle(value, *single)) {
                error = key + " must be a number within the range of a single, or null";
                return std::nullopt;
            }
        } else if (key == "BitmapPath" && value.kind == JsonScalar::Kind::String) {
            record.BitmapPath =
                value.text;  // the chart file's own checks refuse what it cannot hold
        } else if (key == "Description" && value.kind == JsonScalar::Kind::String) {
            // The conversion serves only as a check: it refuses characters that Windows-1252 lacks
            // and gives the length in the file's encoding. SetDescription further down gets the
            // original text, not these bytes.
            std::optional<std::string> bytes = waypoints::ExactCp1252(value.text);
            if (!bytes) {
                error = "Description must be a string of Windows-1252 characters";
                return std::nullopt;
            }
            // Counts the converted bytes, not those of the JSON text. A name of 25 letters "é"
            // takes 50 bytes in UTF-8 but 25 in Windows-1252, so it still fits.
            if (bytes->size() > chart::kDescriptionLength) {
                error = "Description is longer than 25 characters";
                return std::nullopt;
            }
            record.SetDescription(value.text);
        } else if (key == "BitmapPath" || key == "Description") {
            // Reached only when the value is of another kind, because string values were taken by
            // the two branches before. It gives a clearer message than calling a known name
            // unknown.
            error = key + " must be a string";
            return std::nullopt;
        } else {
            // This also refuses "Projection", so a line printed by dump must lose that member
            // before make takes it.
            error = "unknown member \"" + key + "\"";
            return std::nullopt;
        }
    }
    if (seen.size() != 7) {
        error = "Description, RefLat, RefLon, RefX, RefY, Scale and BitmapPath are required";
        return std::nullopt;
    }
    return record;
}

// Builds the complete record before it touches the output file, so a bad object leaves an existing
// chart file as it was. On success nothing is printed, and the status alone tells the result.
int Make(const std::string& file, std::istream& in) {
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        return Fail("standard input", "cannot be read; nothing written");
    }
    std::string error;
    std::optional<chart::ChartRecord> record = RecordFromObject(text, error);
    if (!record) {
        return Fail("standard input", error + "; nothing written");
    }
    if (std::optional<waypoints::FileError> failed = chart::WriteChartFile(file, *record)) {
        return Fail(file, failed->Text);
    }
    return 0;
}

// Serves both geo2px and px2geo, which differ only in the direction of the calculation and in the
// names of the two results. Run lets no other command through to here, so the else branch can
// stand for px2geo without a test.
int Project(std::string_view command, std::span<const std::string_view> args, OutputBuffer& out) {
    if (args.size() != 3) {
        return Usage("chart " + std::string(command) + " takes a chart file and two numbers");
    }
    // The numbers are checked before the chart file is opened. A command line with both a bad
    // number and a missing file therefore ends with status 2, not 1.
    std::optional<std::vector<float>> numbers = Numbers(args.subspan(1));
    if (!numbers) {
        return kUsage;
    }
    std::optional<chart::ChartRecord> record = ReadChart(std::string(args[0]));
    if (!record) {
        return kFailed;
    }
    chart::ChartFrame frame = chart::FrameOfRecord(*record);
    // Collects what the projection has to say, so that WriteResult can put it on the same JSON
    // line as the coordinates instead of on standard error.
    MessageLog log;
    if (command == "geo2px") {
        chart::PicturePoint p =
            chart::GeoToChart(frame, {(*numbers)[0], (*numbers)[1]}, log.Sink());
        WriteResult(out, "X", p.x, "Y", p.y, log);
    } else {
        nav::Position p = chart::ChartToGeo(frame, {(*numbers)[0], (*numbers)[1]}, log.Sink());
        WriteResult(out, "Lat", p.lat, "Lon", p.lon, log);
    }
    return 0;
}

// Prints either the message or the full set of figures, never both, so a reader should look at
// "ok" first.
void WriteMarksResult(const chart::MarksResult& result, OutputBuffer& out) {
    JsonWriter json(out.Text());
    json.BeginObject();
    json.Field("ok", result.ok());
    if (!result.ok()) {
        json.Field("message", result.message);
    } else {
        json.Field("question", result.question);
        json.Field("dx", result.dx);
        json.Field("dy", result.dy);
        json.Field("RefLat", result.record.RefLat);
        json.Field("RefLon", result.record.RefLon);
        json.Field("RefX", result.record.RefX);
        json.Field("RefY", result.record.RefY);
        json.Field("Scale", result.record.Scale);
    }
    json.EndObject();
    out.EndLine();
}

int Calibrate(std::span<const std::string_view> args, OutputBuffer& out) {
    chart::CalibrationMarks marks;
    // Options are read only ahead of the numbers. A negative coordinate such as -5.2 starts with a
    // single dash, so it ends this loop and is counted among the eight numbers.
    while (!args.empty() && args[0].starts_with("--")) {
        if (args[0] == "--linear") {
            marks.linear = true;
            args = args.subspan(1);
        } else if (args[0] == "--tpp" && args.size() >= 2 && nav::IsFiniteNumber(args[1]) &&
                   nav::ValueOf(args[1]) > 0.0) {
            // One value sets both axes, as the command line has no way to give them separately.
            // The option and its value are then dropped together, which is why two arguments go
            // here and only one for --linear.
            marks.twipsPerPixelX = marks.twipsPerPixelY = static_cast<float>(nav::ValueOf(args[1]));
            args = args.subspan(2);
        } else if (args[0] == "--tpp") {
            // Reached when the value is missing, is no finite number or is not above 0, since the
            // branch before has taken the good ones. It has to precede the last branch, which
            // would call --tpp an unknown option.
            return Usage("--tpp takes a number of twips a pixel above 0");
        } else {
            return Usage("unknown option " + std::string(args[0]));
        }
    }
    if (args.size() != 8) {
        return Usage("chart calibrate takes two marks and their positions: eight numbers");
    }
    std::optional<std::vector<float>> n = Numbers(args);
    if (!n) {
        return kUsage;
    }
    // The arguments alternate between a picture mark and its position: X1 Y1 LAT1 LON1, then the
    // same for the second mark. Indexes 0 to 3 therefore belong to the first pair and 4 to 7 to
    // the second.
    marks.mark1 = {(*n)[0], (*n)[1]};
    marks.position1 = {(*n)[2], (*n)[3]};
    marks.mark2 = {(*n)[4], (*n)[5]};
    marks.position2 = {(*n)[6], (*n)[7]};
    MessageLog log;
    chart::MarksResult result = chart::CalibrateMarks(marks, log.Sink());
    // A position the calculation cannot take gives no record worth printing.
    if (result.ok() && !log.messages.empty()) {
        result.message = log.messages.front();
    }
    WriteMarksResult(result, out);
    // A calibration that was refused is still an answer: it is printed with "ok" false and the
    // status stays 0. Scripts have to read the JSON line, as the status shows only faults of the
    // command line.
    return 0;
}

// Takes an import that was refused as well as one that succeeded. The record, size and fit are
// read only when the status is Imported; otherwise the message is printed alone.
void WriteImport(const chart::gdal::ChartImport& imported, OutputBuffer& out) {
    JsonWriter json(out.Text());
    json.BeginObject();
    const bool ok = imported.status == chart::gdal::ImportStatus::Imported;
    json.Field("ok", ok);
    if (!ok) {
        json.Field("message", imported.message);
    } else {
        const chart::ChartRecord& record = imported.record;
        json.Field("Description", record.DescriptionText());
        json.Field("RefLat", record.RefLat);
        json.Field("RefLon", record.RefLon);
        json.Field("RefX", record.RefX);
        json.Field("RefY", record.RefY);
        json.Field("Scale", record.Scale);
        json.Field("Projection", record.IsMercator() ? "mercator" : "linear");
        json.Field("BitmapPath", record.BitmapPath);
        json.Field("Width", imported.size.width);
        json.Field("Height", imported.size.height);
        json.Field("Zoom", imported.zoomLevel);
        json.Field("exact", imported.fit.exact);
        // Narrowed to float, the type the record's own numbers have, so the fit is printed with
        // the same precision as they are.
        json.Field("largest", static_cast<float>(imported.fit.largest));
        json.Field("mean", static_cast<float>(imported.fit.mean));
        json.Field("question", chart::NeedsProjectionQuestion(imported.fit));
    }
    json.EndObject();
    out.EndLine();
}

// The chart file written beside the picture keeps the picture's full path where it fits.
int Import(std::span<const std::string_view> args, OutputBuffer& out) {
    if (args.empty() || args.size() > 2 || args[0].empty()) {
        return Usage("chart import takes a chart picture and, if wanted, the chart file to write");
    }
    const std::string file(args[0]);
    chart::gdal::ChartImport imported = chart::gdal::ImportChart(file);
    // An unreadable file is reported on standard error without a JSON line. Any other refusal does
    // get its line with "ok" false, and then also ends with status 1.
    if (imported.status == chart::gdal::ImportStatus::Unreadable) {
        return Fail(file, imported.message);
    }
    WriteImport(imported, out);
    if (imported.status != chart::gdal::ImportStatus::Imported) {
        return kFailed;
    }
    if (args.size() == 2) {
        // The stored form of the path goes into a copy made after the JSON line was written. The
        // line therefore shows the path as imported, and it can differ from the one in the chart
        // file.
        chart::ChartRecord record = imported.record;
        record.BitmapPath = chart::StoredPicturePath(record.BitmapPath);
        const std::string target(args[1]);
        if (std::optional<waypoints::FileError> failed = chart::WriteChartFile(target, record)) {
            // The JSON line is already in the buffer and will still be printed, so status 1 here
            // can come with "ok" true on standard output.
            return Fail(target, failed->Text);
        }
    }
    return 0;
}

// Checks the argument count itself for dump and make, which take just a file, and leaves that to
// the handlers of the other commands.
int Run(std::span<const std::string_view> args, std::istream& in, OutputBuffer& out) {
    if (args.empty()) {
        return Usage("chart takes dump, make, geo2px, px2geo, calibrate or import");
    }
    std::string_view command = args[0];
    std::span<const std::string_view> rest = args.subspan(1);
    if (command == "dump" || command == "make") {
        if (rest.size() != 1 || rest[0].empty()) {
            return Usage("chart " + std::string(command) + " takes one file");
        }
        return command == "dump" ? Dump(std::string(rest[0]), out) : Make(std::string(rest[0]), in);
    }
    if (command == "geo2px" || command == "px2geo") {
        return Project(command, rest, out);
    }
    if (command == "calibrate") {
        return Calibrate(rest, out);
    }
    if (command == "import") {
        return Import(rest, out);
    }
    // Help that was asked for goes to standard output with status 0, whereas the same text after a
    // mistake goes to standard error with status 2.
    if (command == "--help") {
        std::fwrite(kChartUsage.data(), 1, kChartUsage.size(), stdout);
        return 0;
    }
    return Usage("unknown chart command " + std::string(command));
}

}  // namespace

int RunChartCommand(std::span<const std::string_view> args, std::istream& in) {
    OutputBuffer out(stdout);
    int status = Run(args, in, out);
    // Flushed here so that a full disk or closed pipe is noticed while the status can still
    // change. A failure status from Run is kept, and only a 0 becomes 1.
    if (!out.Flush()) {
        std::perror("voyagotool: writing the output");
        return status == 0 ? kFailed : status;
    }
    return status;
}

}  // namespace tools
