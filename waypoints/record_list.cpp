#include "waypoints/record_list.h"

#include <string>

#include "waypoints/record_file.h"

namespace waypoints {

std::string NotLoadedText(std::size_t capacity, std::string_view entriesName,
                          std::size_t notLoaded) {
    return "Only " + std::to_string(capacity) + " " + std::string(entriesName) + " can be kept; " +
           std::to_string(notLoaded) + " were not loaded";
}

bool LoadRecordList(const std::filesystem::path& path, const RecordListKind& kind, bool replace,
                    std::vector<WaypointRecord>& list, bool& unsaved,
                    const nav::MessageSink& sink) {
    RecordFileContents contents = ReadRecordFile(path);
    auto errorText = [&] {
        return kind.FileErrorText.empty() ? contents.Error->Text : std::string(kind.FileErrorText);
    };
    if (contents.Error && contents.Records.empty() && contents.TrailingBytes == 0) {
        nav::Report(sink, errorText());
        return false;
    }
    if (replace) {
        list.clear();
    }
    std::size_t skipped = 0;
    for (const WaypointRecord& record : contents.Records) {
        if (record.Flag != kValidFlag) {
            continue;
        }
        if (list.size() < kind.Capacity) {
            list.push_back(record);
        } else {
            ++skipped;
        }
    }
    if (!contents.Error) {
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
    if (auto error = WriteRecordFile(path, list)) {
        nav::Report(sink, error->Text);
        return false;
    }
    unsaved = false;
    return true;
}

}  // namespace waypoints
