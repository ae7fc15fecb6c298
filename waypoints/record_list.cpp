#include "waypoints/record_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "waypoints/record_file.h"

namespace waypoints {
namespace {

// A random file read as records gives positions like 1.7e38 degrees: such a record is no place
// to steer to.
bool PossiblePosition(const WaypointRecord& record) {
    return std::isfinite(record.Lat) && std::isfinite(record.Lon) &&
           std::fabs(record.Lat) <= 90.0f && std::fabs(record.Lon) <= 180.0f;
}

}  // namespace

std::string FileErrorText(const std::filesystem::path& path, const std::string& systemText) {
    return path.string() + ": " + systemText;
}

std::string NoEntriesText(const std::filesystem::path& path, std::string_view entriesName) {
    return path.filename().string() + " holds no " + std::string(entriesName);
}

std::string NotLoadedText(std::size_t capacity, std::string_view entriesName,
                          std::size_t notLoaded) {
    return "Only " + std::to_string(capacity) + " " + std::string(entriesName) + " can be kept; " +
           std::to_string(notLoaded) + (notLoaded == 1 ? " was" : " were") + " not loaded";
}

bool LoadRecordList(const std::filesystem::path& path, const RecordListKind& kind, bool replace,
                    std::vector<WaypointRecord>& list, bool& unsaved,
                    const nav::MessageSink& sink) {
    // Only what can be kept is stored while reading; the rest is counted.
    const std::size_t room =
        replace ? kind.Capacity : kind.Capacity - std::min(kind.Capacity, list.size());
    std::vector<WaypointRecord> loadable;
    std::size_t impossible = 0;
    std::size_t skipped = 0;
    RecordFileRead contents = ReadRecords(path, [&](const WaypointRecord& record) {
        if (record.Flag != kValidFlag) {
            return;
        }
        if (!PossiblePosition(record)) {
            ++impossible;
        } else if (loadable.size() < room) {
            loadable.push_back(record);
        } else {
            ++skipped;
        }
    });
    auto errorText = [&] {
        return kind.FileErrorText.empty() ? FileErrorText(path, contents.Error->Text)
                                          : std::string(kind.FileErrorText);
    };
    if (contents.Error && contents.Records == 0 && contents.TrailingBytes == 0) {
        nav::Report(sink, errorText());
        return false;
    }
    // A file with nothing to load leaves the list and its unsaved flag as they were, and says
    // so: an emptied list marked saved would hide that the wrong file was chosen.
    if (loadable.empty() && skipped == 0 && impossible == 0 && !contents.Error) {
        nav::Report(sink, NoEntriesText(path, kind.EntriesName));
        return false;
    }
    if (replace && !loadable.empty()) {
        list.clear();
    }
    list.insert(list.end(), loadable.begin(), loadable.end());
    if (!contents.Error && (!loadable.empty() || skipped != 0)) {
        unsaved = false;
    }
    bool clean = true;
    auto report = [&](const std::string& text) {
        nav::Report(sink, text);
        clean = false;
    };
    if (contents.Error) {
        report(errorText());
    }
    if (contents.TrailingBytes != 0) {
        report(TrailingBytesText(path, contents.TrailingBytes));
    }
    if (impossible != 0) {
        report(std::to_string(impossible) + " " + std::string(kind.EntriesName) + " of " +
               path.filename().string() + " have no possible position; they were not loaded");
    }
    if (skipped != 0) {
        report(NotLoadedText(kind.Capacity, kind.EntriesName, skipped));
    }
    return clean;
}

bool SaveRecordList(const std::filesystem::path& path, const RecordListKind& kind,
                    std::vector<WaypointRecord>& list, bool& unsaved,
                    const nav::MessageSink& sink) {
    if (list.empty()) {
        nav::Report(sink, kind.EmptyText);
        return false;
    }
    for (WaypointRecord& record : list) {
        record.Flag = kValidFlag;
    }
    // The flags set above stay set even if this fails.
    if (auto error = WriteRecordFile(path, list)) {
        nav::Report(sink, FileErrorText(path, error->Text));
        return false;
    }
    unsaved = false;
    return true;
}

}  // namespace waypoints
