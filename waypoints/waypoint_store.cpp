/*
 * Holds the waypoint list under its size limit and tells the observers after each change to it.
 * Reading and writing files is left to the shared record-list functions, which receive the list
 * itself and the unsaved flag. Append, Replace, Remove and Clear do not touch that flag, so a
 * caller that edits the list has to set it.
 */
#include "waypoints/waypoint_store.h"

#include "waypoints/record_list.h"

namespace waypoints {
namespace {

// File errors report the system's text.
constexpr RecordListKind kWaypointList{.Capacity = kMaxWaypoints,
                                       .EntriesName = "waypoints",
                                       .FileErrorText = "",
                                       .EmptyText = kNoWaypoints};

}  // namespace

bool WaypointStore::Append(const WaypointRecord& record) {
    if (Full()) {
        return false;
    }
    waypoints_.push_back(record);
    changes_.Notify();
    return true;
}

void WaypointStore::Replace(std::size_t index, const WaypointRecord& record) {
    // An index past the end throws std::out_of_range here, before anything is changed or notified.
    WaypointRecord& target = waypoints_.at(index);
    target.Name = record.Name;
    target.Lat = record.Lat;
    target.Lon = record.Lon;
    changes_.Notify();
}

void WaypointStore::Remove(std::size_t index) {
    // Unlike at(), erase checks nothing: the index must be below WaypointCount().
    waypoints_.erase(waypoints_.begin() + static_cast<std::ptrdiff_t>(index));
    changes_.Notify();
}

void WaypointStore::Clear() {
    waypoints_.clear();
    changes_.Notify();
}

bool WaypointStore::AppendFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    return ReadFile(path, sink, false);
}

bool WaypointStore::LoadFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    return ReadFile(path, sink, true);
}

bool WaypointStore::ReadFile(const std::filesystem::path& path, const nav::MessageSink& sink,
                             bool replace) {
    const bool clean =
        LoadRecordList(path, kWaypointList, replace, waypoints_, WaypointsUnsaved, sink);
    // Notified whatever the result, since a read that reported an error may still have added
    // records.
    changes_.Notify();
    return clean;
}

bool WaypointStore::SaveFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    return SaveRecordList(path, kWaypointList, waypoints_, WaypointsUnsaved, sink);
}

}  // namespace waypoints
