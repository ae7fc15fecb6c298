#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "nav/message_sink.h"
#include "waypoints/waypoint_record.h"

// Loading and saving one of the program's record lists (the waypoints, the route), so that both
// treat their files by the same rules.
namespace waypoints {

struct RecordListKind {
    std::size_t Capacity = 0;
    // The entries' name in "Only 32767 waypoints can be kept; 3 were not loaded".
    std::string_view EntriesName;
    // Reported for every file error in place of the system's text; empty for the system's text.
    std::string_view FileErrorText;
    // Reported when an empty list is to be saved.
    std::string_view EmptyText;
};

// "Only 32767 waypoints can be kept; 3 were not loaded" ("1 was not loaded").
std::string NotLoadedText(std::size_t capacity, std::string_view entriesName,
                          std::size_t notLoaded);

// "home.WP holds no waypoints": a file that opened but has no record to load.
std::string NoEntriesText(const std::filesystem::path& path, std::string_view entriesName);

// A system error text that names its file: "/home/skipper/home.WP: Is a directory".
std::string FileErrorText(const std::filesystem::path& path, const std::string& systemText);

// Appends the file's records flagged "A" to `list` (emptied first when `replace`), at most
// `Capacity` in all. A file that gives nothing at all (missing, unreadable) reports its error and
// leaves `list` alone, so that a mistyped name does not cost the entries in memory; so does a file
// without a record to load (NoEntriesText, or the records with no possible position); after a
// read error what was read stays. `unsaved` is cleared unless an error occurred or nothing was
// loaded. Errors, a damaged last
// record, the records whose position is not finite or beyond 90 and 180 degrees (not loaded) and
// the entries beyond the capacity are reported to `sink`; false when anything was.
bool LoadRecordList(const std::filesystem::path& path, const RecordListKind& kind, bool replace,
                    std::vector<WaypointRecord>& list, bool& unsaved, const nav::MessageSink& sink);

// Sets every flag of `list` to "A" and writes it, clearing `unsaved`. An empty list reports
// `EmptyText`; a failed write reports the system's text, keeps the old file and leaves `unsaved`
// as it was. False when anything was reported.
bool SaveRecordList(const std::filesystem::path& path, const RecordListKind& kind,
                    std::vector<WaypointRecord>& list, bool& unsaved, const nav::MessageSink& sink);

}  // namespace waypoints
