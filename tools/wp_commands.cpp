/*
 * Turns waypoint record files into JSON lines and back. RunWpDump prints the records of a file
 * through WriteRecordLine; RunWpMake reads lines in the same form, checks each in RecordFromLine
 * and writes the file once all have passed. Texts are Windows-1252 bytes in a record and UTF-8 in
 * the JSON, so both directions convert them.
 */
#include <charconv>
#include <cstdio>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "nav/number_text.h"
#include "tools/commands.h"
#include "tools/json_line.h"
#include "tools/json_writer.h"
#include "waypoints/cp1252.h"
#include "waypoints/record_file.h"

namespace tools {
namespace {

void WriteRecordLine(const waypoints::WaypointRecord& record, OutputBuffer& out) {
    JsonWriter json(out.Text());
    json.BeginObject();
    // The flag is a single byte without a terminator, so it is viewed with an explicit length of
    // 1.
    json.Field("Flag", waypoints::Cp1252ToUtf8(std::string_view(&record.Flag, 1)));
    json.Field("Name", record.NameText());
    json.Field("Lat", record.Lat);
    json.Field("Lon", record.Lon);
    json.EndObject();
    out.EndLine();
}

// The record a line describes; on failure `error` says why.
std::optional<waypoints::WaypointRecord> RecordFromLine(std::string_view line, std::string& error) {
    std::optional<JsonMembers> members = ParseJsonLine(line, error);
    if (!members) {
        return std::nullopt;
    }
    waypoints::WaypointRecord record;
    // Flag is the one optional member: a line without it makes a valid record.
    record.Flag = waypoints::kValidFlag;
    bool haveName = false;
    bool haveLat = false;
    bool haveLon = false;
    for (const auto& [key, value] : *members) {
        // Stays empty both for a value that is not a string and for a text that does not fit
        // Windows-1252, so one test below covers the two cases.
        std::optional<std::string> bytes;
        if (key == "Flag" || key == "Name") {
            bytes = value.kind == JsonScalar::Kind::String ? waypoints::ExactCp1252(value.text)
                                                           : std::nullopt;
        }
        if (key == "Flag") {
            // The length is counted after the conversion: "é" takes two bytes in UTF-8 but one in
            // Windows-1252, and so passes as a flag.
            if (!bytes || bytes->size() != 1) {
                error = "Flag must be one Windows-1252 character";
                return std::nullopt;
            }
            record.Flag = (*bytes)[0];
        } else if (key == "Name") {
            if (!bytes) {
                error = "Name must be a string of Windows-1252 characters";
                return std::nullopt;
            }
            if (bytes->size() > waypoints::kNameLength) {
                error = "Name is longer than 25 characters";
                return std::nullopt;
            }
            // The name field has a fixed length. Starting from the blank name leaves the rest
            // filled: "Cadiz" overwrites the first 5 characters and the others stay as BlankName
            // set them. No terminator is written.
            record.Name = waypoints::WaypointRecord::BlankName();
            bytes->copy(record.Name.data(), bytes->size());
            haveName = true;
        } else if (key == "Lat" || key == "Lon") {
            float& target = key == "Lat" ? record.Lat : record.Lon;
            if (!ReadSingle(value, target)) {
                error = key + " must be a number within the range of a single, or null";
                return std::nullopt;
            }
            (key == "Lat" ? haveLat : haveLon) = true;
        } else {
            error = "unknown member \"" + key + "\"";
            return std::nullopt;
        }
    }
    if (!haveName || !haveLat || !haveLon) {
        error = "Name, Lat and Lon are required";
        return std::nullopt;
    }
    return record;
}

}  // namespace

// Records read before an error are still printed, and the error then follows with status 1.
// Leftover bytes at the end bring a warning but leave the status at 0.
int RunWpDump(const std::string& file, OutputBuffer& out) {
    const waypoints::RecordFileContents contents = waypoints::ReadRecordFile(file);
    for (const waypoints::WaypointRecord& record : contents.Records) {
        WriteRecordLine(record, out);
    }
    if (contents.Error) {
        // Lines wait in the buffer while stderr does not, so without this flush the message could
        // appear ahead of the records it follows.
        out.Flush();
        std::fprintf(stderr, "voyagotool: %s: %s\n", file.c_str(), contents.Error->Text.c_str());
        return 1;
    }
    if (contents.TrailingBytes != 0) {
        out.Flush();
        std::fprintf(stderr,
                     "voyagotool: %s: the last %zu bytes do not make a whole record; they were "
                     "not dumped\n",
                     file.c_str(), contents.TrailingBytes);
    }
    return 0;
}

// Keeps all records in memory until the input has ended, so a bad line or a failed read leaves the
// target file untouched. Input without records goes on to write an empty list.
int RunWpMake(const std::string& file, std::istream& in) {
    std::vector<waypoints::WaypointRecord> records;
    std::string line;
    // The counter also advances over blank lines, so the number in a message matches the line in
    // the input.
    for (long number = 1; std::getline(in, line); ++number) {
        if (nav::TrimBlanks(line).empty()) {
            continue;
        }
        std::string error;
        std::optional<waypoints::WaypointRecord> record = RecordFromLine(line, error);
        if (!record) {
            std::fprintf(stderr, "voyagotool: line %ld: %s; nothing written\n", number,
                         error.c_str());
            return 1;
        }
        records.push_back(*record);
    }
    // getline stops at the end of the input and on a read error alike; without this test a list
    // cut short by an error would be written as if complete.
    if (in.bad()) {
        std::fprintf(stderr, "voyagotool: reading standard input failed; nothing written\n");
        return 1;
    }
    if (std::optional<waypoints::FileError> error = waypoints::WriteRecordFile(file, records)) {
        std::fprintf(stderr, "voyagotool: %s: %s\n", file.c_str(), error->Text.c_str());
        return 1;
    }
    return 0;
}

}  // namespace tools
