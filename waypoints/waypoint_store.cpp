#include "waypoints/waypoint_store.h"

#include <string>

#include "waypoints/record_file.h"

namespace waypoints {
namespace {

std::string TooManyText(std::size_t skipped) {
    return "Only " + std::to_string(kMaxWaypoints) + " waypoints can be kept; " +
           std::to_string(skipped) + " were not loaded";
}

}  // namespace

bool WaypointStore::Append(const WaypointRecord& record) {
    if (Full()) {
        return false;
    }
    waypoints_.push_back(record);
    return true;
}

void WaypointStore::Replace(std::size_t index, const WaypointRecord& record) {
    WaypointRecord& target = waypoints_.at(index);
    target.Name = record.Name;
    target.Lat = record.Lat;
    target.Lon = record.Lon;
}

void WaypointStore::Remove(std::size_t index) {
    waypoints_.erase(waypoints_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool WaypointStore::AppendFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    return ReadFile(path, sink, false);
}

bool WaypointStore::LoadFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    return ReadFile(path, sink, true);
}

bool WaypointStore::ReadFile(const std::filesystem::path& path, const nav::MessageSink& sink,
                             bool replace) {
    RecordFileContents contents = ReadRecordFile(path);
    // A file that gave nothing at all (missing, unreadable) must not cost the user the waypoints
    // in memory.
    if (contents.Error && contents.Records.empty() && contents.TrailingBytes == 0) {
        nav::Report(sink, contents.Error->Text);
        return false;
    }
    if (replace) {
        Clear();
    }
    std::size_t skipped = 0;
    for (const WaypointRecord& record : contents.Records) {
        if (record.Flag == kValidFlag && !Append(record)) {
            ++skipped;
        }
    }
    if (!contents.Error) {
        WaypointsUnsaved = false;
    }
    bool clean = true;
    auto report = [&](const std::string& text) {
        nav::Report(sink, text);
        clean = false;
    };
    if (contents.Error) {
        report(contents.Error->Text);
    }
    if (contents.TrailingBytes != 0) {
        report(TrailingBytesText(path, contents.TrailingBytes));
    }
    if (skipped != 0) {
        report(TooManyText(skipped));
    }
    return clean;
}

bool WaypointStore::SaveFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    if (Empty()) {
        nav::Report(sink, kNoWaypoints);
        return false;
    }
    for (WaypointRecord& record : waypoints_) {
        record.Flag = kValidFlag;
    }
    if (auto error = WriteRecordFile(path, waypoints_)) {
        nav::Report(sink, error->Text);
        return false;
    }
    WaypointsUnsaved = false;
    return true;
}

}  // namespace waypoints
