/*
 * Moves waypoints, routes and tracks between Garmin text files and the program's lists. An import
 * reads the whole file into a GarminRecords before it touches the target list, so an unreadable
 * file changes nothing, and it reports skipped lines last. An export builds its whole text from a
 * copy of the records, puts the cleaned names back into the store and then writes the file.
 * Problems go to the message sink, and a false result means that something was refused, failed or
 * left out.
 */
#include "waypoints/garmin_exchange.h"

#include <cerrno>
#include <cstdio>

#include "nav/replace_file.h"
#include "waypoints/garmin_lines.h"
#include "waypoints/garmin_name.h"
#include "waypoints/garmin_text.h"
#include "waypoints/record_list.h"

namespace waypoints {
namespace {

// `take` gives each line's verdict and adds its record when it holds a position.
template <typename LineReader>
GarminRecords ReadLines(const std::filesystem::path& path, LineReader take) {
    GarminTextFile file = ReadGarminTextFile(path);
    GarminRecords result;
    result.Error = file.Error;
    if (file.Error) {
        result.Error->Text = FileErrorText(path, file.Error->Text);  // the box names the file
        return result;
    }
    for (std::size_t i = 0; i < file.Lines.size(); ++i) {
        LineVerdict verdict = take(file.Lines[i], result.Records);
        // The count is still 0 only at the first faulty line, which therefore supplies the number
        // and reason; later ones are just counted. Faulty lines at indexes 4 and 9 give a count of
        // 2 and a first line of 5, as lines are numbered from 1.
        if (verdict.Check == LineCheck::Faulty && result.SkippedLines++ == 0) {
            result.FirstSkippedLine = i + 1;
            result.FirstSkipReason = std::move(verdict.Reason);
        }
    }
    return result;
}

// The skipped lines, if any; false when they were reported.
bool ReportSkipped(const std::filesystem::path& path, const GarminRecords& read,
                   const nav::MessageSink& sink) {
    // A read error is left to Replace, which reports it and returns false, so the import still
    // fails.
    if (read.Error || read.SkippedLines == 0) {
        return true;
    }
    nav::Report(sink, SkippedLinesText(path, read));
    return false;
}

// A file with lines but no position in any of them is no exchange file: nothing is replaced.
bool NothingToTake(const GarminRecords& read) {
    // A file that is empty or has only blank and header lines skips nothing and does not count
    // here: the import goes on and empties the list.
    return !read.Error && read.Records.empty() && read.SkippedLines != 0;
}

// Replaces `target` with the records up to `capacity` through `add`; false after reporting the
// file error or the records that did not fit.
template <typename Clear, typename Add>
bool Replace(const GarminRecords& read, std::size_t capacity, std::string_view entriesName,
             Clear clear, Add add, const nav::MessageSink& sink) {
    // Checked before clear(), so that a failed read leaves the old list in place.
    if (read.Error) {
        nav::Report(sink, read.Error->Text);
        return false;
    }
    clear();
    std::size_t taken = 0;
    for (; taken < read.Records.size() && taken < capacity; ++taken) {
        add(read.Records[taken]);
    }
    // With room for 3 and 5 records read, the first 3 stay loaded and 2 are reported as left out.
    if (taken < read.Records.size()) {
        nav::Report(sink, NotLoadedText(capacity, entriesName, read.Records.size() - taken));
        return false;
    }
    return true;
}

// A short write counts as failure; an empty text writes 0 of 0 bytes and succeeds.
bool WriteAll(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size();
}

// Writes straight onto the end of the file, so bytes that got out before a failure stay there.
bool AppendToFile(const std::filesystem::path& path, const std::string& text,
                  const nav::MessageSink& sink) {
    errno = 0;
    std::FILE* file = nav::OpenFile(path, "ab");
    if (file == nullptr) {
        // EIO stands in when errno was not set, so that the message still names an error.
        nav::Report(sink, FileErrorFromErrno(errno != 0 ? errno : EIO).Text);
        return false;
    }
    // fwrite may only fill the buffer; flushing brings a full disk or similar error out here.
    bool written = WriteAll(file, text) && std::fflush(file) == 0;
    // Saved before fclose, which may change errno.
    int writeError = errno;
    // The file is closed whatever happened before. An error from closing counts only when the
    // writing had succeeded, so the first error is the one reported.
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        nav::Report(sink, FileErrorFromErrno(writeError != 0 ? writeError : EIO).Text);
    }
    return written;
}

}  // namespace

std::string SkippedLinesText(const std::filesystem::path& path, const GarminRecords& read) {
    const std::size_t n = read.SkippedLines;
    return std::to_string(n) + (n == 1 ? " line of " : " lines of ") + path.filename().string() +
           (n == 1 ? " holds" : " hold") + " no position and " + (n == 1 ? "was" : "were") +
           " skipped; " + (n == 1 ? "line " : "the first, line ") +
           std::to_string(read.FirstSkippedLine) + ": " + read.FirstSkipReason;
}

GarminRecords ReadSwpFile(const std::filesystem::path& path) {
    return ReadLines(path, [](const std::string& line, std::vector<WaypointRecord>& out) {
        // The verdict is also returned, so that ReadLines can count the line when it is faulty.
        LineVerdict verdict = CheckWaypointLine(line);
        if (verdict.Check == LineCheck::Position) {
            out.push_back(SwpWaypoint(line));
        }
        return verdict;
    });
}

GarminRecords ReadRwpFile(const std::filesystem::path& path, int routeId) {
    return ReadLines(path, [routeId](const std::string& line, std::vector<WaypointRecord>& out) {
        std::optional<RwpEntry> entry = RwpRouteEntry(line);
        if (!entry) {
            LineVerdict verdict = CheckWaypointLine(line);
            // Blank and header lines keep their verdict and pass uncounted. Any other line without
            // a route number is faulty, even if it holds a position, because it cannot be assigned
            // to a route.
            if (verdict.Check != LineCheck::Blank && verdict.Check != LineCheck::Header) {
                verdict = {LineCheck::Faulty, "no route number in columns 1 and 2"};
            }
            return verdict;
        }
        if (entry->RouteId != routeId) {
            // The Header verdict keeps the line out of both the records and the skipped count.
            return LineVerdict{LineCheck::Header, {}};  // another route's: passed over
        }
        // The second argument depends on the width of the route number: a line starting "7 "
        // passes 2, one starting "12" passes 3.
        LineVerdict verdict = CheckWaypointLine(line, line[1] == ' ' ? 2 : 3);
        if (verdict.Check == LineCheck::Position) {
            out.push_back(entry->Entry);
        } else {
            // Without this, a Blank or Header verdict would let the line drop out uncounted.
            verdict.Check = LineCheck::Faulty;  // a route line without its position
        }
        return verdict;
    });
}

GarminRecords ReadTwpFile(const std::filesystem::path& path) {
    return ReadLines(path, [](const std::string& line, std::vector<WaypointRecord>& out) {
        LineVerdict verdict = CheckTwpLine(line);
        if (verdict.Check == LineCheck::Position) {
            // Only the position is taken from a track line; the other fields keep their defaults.
            WaypointRecord point;
            point.SetPos(TwpPosition(line));
            out.push_back(point);
        }
        return verdict;
    });
}

bool ImportSwp(const std::filesystem::path& path, WaypointStore& store,
               const nav::MessageSink& sink) {
    GarminRecords read = ReadSwpFile(path);
    // Returns before Replace, so the loaded waypoints survive a file of the wrong kind.
    // ReportSkipped returns false here, as there are skipped lines.
    if (NothingToTake(read)) {
        return ReportSkipped(path, read, sink);
    }
    if (!read.Error) {
        store.WaypointsUnsaved = true;
    }
    const bool all = Replace(
        read, kMaxWaypoints, "waypoints", [&] { store.Clear(); },
        [&](const WaypointRecord& record) { store.Append(record); }, sink);
    // ReportSkipped stands before `all`, so that `&&` cannot suppress its message when some
    // records did not fit.
    return ReportSkipped(path, read, sink) && all;
}

bool ImportRwp(const std::filesystem::path& path, int routeId, RouteStore& routes,
               const nav::MessageSink& sink) {
    GarminRecords read = ReadRwpFile(path, routeId);
    if (NothingToTake(read)) {
        return ReportSkipped(path, read, sink);
    }
    // A file without entries for this route does not set the flag, although the list is still
    // cleared below.
    if (!read.Error && !read.Records.empty()) {
        routes.RouteUnsaved = true;
    }
    const bool all = Replace(
        read, kMaxRouteEntries, "route entries", [&] { routes.ClearRouteList(); },
        [&](const WaypointRecord& record) { routes.AddEntry(record); }, sink);
    return ReportSkipped(path, read, sink) && all;
}

bool ImportTwp(const std::filesystem::path& path, std::vector<WaypointRecord>& trace,
               const nav::MessageSink& sink) {
    GarminRecords read = ReadTwpFile(path);
    if (NothingToTake(read)) {
        return ReportSkipped(path, read, sink);
    }
    // The capacity is the number of records read, so a track is never cut short.
    const bool all = Replace(
        read, read.Records.size(), "track points", [&] { trace.clear(); },
        [&](const WaypointRecord& record) { trace.push_back(record); }, sink);
    return ReportSkipped(path, read, sink) && all;
}

std::optional<std::string> GarminExportText(std::vector<WaypointRecord>& records, int routeId,
                                            const nmea::Clock& clock,
                                            const nav::MessageSink& sink) {
    // A negative id asks for waypoint lines and passes this check.
    if (routeId > kMaxRouteId) {
        nav::Report(sink, kRouteIdRange);
        return std::nullopt;
    }
    // All positions are checked before the first name is cleaned, so a refused export leaves
    // `records` unchanged.
    for (const WaypointRecord& record : records) {
        if (!GarminPositionText(record.Pos())) {
            nav::Report(sink, "The position of " + record.TrimmedName() +
                                  " is no latitude and longitude on the globe; nothing was "
                                  "exported");
            return std::nullopt;
        }
    }
    std::string text;
    for (WaypointRecord& record : records) {
        std::string cleaned = CleanNameInPlace(record);
        // The clock is asked once per record, so lines of one file may carry different times. An
        // empty clock means the computer's local time.
        nmea::LocalDateTime now = clock ? clock() : nmea::ReadLocalClock();
        // Both dereferences rely on the route id and position checks above.
        text += routeId >= 0 ? *RouteLine(routeId, cleaned, record.Pos(), now)
                             : *WaypointLine(cleaned, record.Pos(), now);
    }
    return text;
}

bool WriteGarminText(const std::filesystem::path& path, const std::string& text,
                     ExistingFile existing, const nav::MessageSink& sink) {
    if (existing == ExistingFile::Append) {
        return AppendToFile(path, text, sink);
    }
    auto failed = nav::ReplaceFile(path, ".voyago-new",
                                   [&text](std::FILE* file) { return WriteAll(file, text); });
    if (failed) {
        nav::Report(sink, failed->error.message());
        return false;
    }
    return true;
}

bool ExportSwp(const std::filesystem::path& path, WaypointStore& store, ExistingFile existing,
               const nmea::Clock& clock, const nav::MessageSink& sink) {
    if (store.Empty()) {
        nav::Report(sink, kNoWaypointsLoaded);
        return false;
    }
    // A copy, because GarminExportText changes names in place; the store is updated only once the
    // text is complete.
    std::vector<WaypointRecord> records = store.Waypoints();
    std::optional<std::string> text = GarminExportText(records, -1, clock, sink);
    if (!text) {
        return false;
    }
    // The copy kept the store's order, so the indexes match. This comes before the write, and the
    // cleaned names therefore stay even if writing fails.
    for (std::size_t i = 0; i < records.size(); ++i) {
        store.Replace(i, records[i]);
    }
    return WriteGarminText(path, *text, existing, sink);
}

bool ExportRwp(const std::filesystem::path& path, int routeId, RouteStore& routes,
               ExistingFile existing, const nmea::Clock& clock, const nav::MessageSink& sink) {
    if (routes.RouteCount() == 0) {
        nav::Report(sink, kNoRoutesLoaded);
        return false;
    }
    // A cancelled route id dialog (-1) would make waypoint lines.
    if (routeId < kMinRouteId || routeId > kMaxRouteId) {
        nav::Report(sink, kRouteIdRange);
        return false;
    }
    std::vector<WaypointRecord> records = routes.RouteList();
    std::optional<std::string> text = GarminExportText(records, routeId, clock, sink);
    if (!text) {
        return false;
    }
    // The entries, each copied whole, now carry the upper-cased names.
    routes.ClearRouteList();
    // Added in their old order, so the route runs as before. As in ExportSwp, a failed write does
    // not undo the new names.
    for (const WaypointRecord& record : records) {
        routes.AddEntry(record);
    }
    return WriteGarminText(path, *text, existing, sink);
}

std::string WaypointFileNameFor(const std::filesystem::path& chosen) {
    std::filesystem::path name = chosen;
    // Replaces only the last extension, or adds one: "lake.swp" and "lake" both give "lake.WP",
    // while "lake.old.swp" gives "lake.old.WP". The folder is kept.
    name.replace_extension(".WP");
    return name.string();
}

}  // namespace waypoints
