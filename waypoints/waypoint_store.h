#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "nav/change_observers.h"
#include "nav/message_sink.h"
#include "nav/position.h"
#include "waypoints/grid_state.h"
#include "waypoints/waypoint_record.h"

// The one list of named positions the program keeps in memory, with the values the waypoint
// windows hand to each other: the scratch record of the edit dialog and the mark position.
namespace waypoints {

// List positions in the windows are 16-bit, so no more waypoints than this are usable.
inline constexpr std::size_t kMaxWaypoints = 32767;

inline constexpr const char* kNoWaypoints = "No waypoints";
inline constexpr const char* kLoadWaypointsAnyway = "Waypoints are not saved, load anyway?";
inline constexpr const char* kWaypointsFull = "No more than 32767 waypoints can be kept";

class WaypointStore {
  public:
    const std::vector<WaypointRecord>& Waypoints() const { return waypoints_; }
    std::size_t WaypointCount() const { return waypoints_.size(); }
    bool Empty() const { return waypoints_.empty(); }
    bool Full() const { return waypoints_.size() >= kMaxWaypoints; }
    const WaypointRecord& At(std::size_t index) const { return waypoints_.at(index); }

    // Appends a copy of the record (its flag as it is); false, and nothing stored, when full.
    bool Append(const WaypointRecord& record);
    // Copies name and position of `record` into the waypoint at `index`; the flag stays.
    void Replace(std::size_t index, const WaypointRecord& record);
    // Removes the waypoint at `index`; later ones move one place forward.
    void Remove(std::size_t index);
    // Empties the store; WaypointsUnsaved is not changed.
    void Clear();

    // Reads a waypoint file and appends its records flagged "A"; other records are skipped.
    // Errors (the system's text), a damaged last record and a full store are reported to `sink`.
    // A file that cannot be opened changes nothing; after a read error what was read before
    // stays. WaypointsUnsaved is cleared unless an error occurred. False when anything was
    // reported.
    bool AppendFile(const std::filesystem::path& path, const nav::MessageSink& sink);
    // The same, replacing the store's contents once the file has given any record.
    bool LoadFile(const std::filesystem::path& path, const nav::MessageSink& sink);
    // Writes every waypoint with its flag set to "A" (in the store too) and clears
    // WaypointsUnsaved. "No waypoints" when the store is empty; a failed write reports the
    // system's text, keeps the old file and leaves WaypointsUnsaved as it was.
    bool SaveFile(const std::filesystem::path& path, const nav::MessageSink& sink);

    // Passes a record into and out of the edit dialog.
    WaypointRecord ScratchWaypoint;
    bool WaypointsUnsaved = false;
    // The last waypoint file chosen in a file dialog; offered when saving.
    std::string WaypointFileName;
    // The mark position for the mark dialog; (0, 0) when none is pending.
    float MarkLat = 0.0f;
    float MarkLon = 0.0f;

    nav::Position Mark() const { return {MarkLat, MarkLon}; }
    void SetMark(nav::Position p) {
        MarkLat = p.lat;
        MarkLon = p.lon;
    }

    // The waypoint grid window's flags.
    GridState Grid;

    // Told after every change of the waypoints (not of the flags, the scratch record or the
    // mark): the lists of waypoints fill again from the store.
    nav::ChangeObservers& Changes() const { return changes_; }

  private:
    bool ReadFile(const std::filesystem::path& path, const nav::MessageSink& sink, bool replace);

    std::vector<WaypointRecord> waypoints_;
    mutable nav::ChangeObservers changes_;
};

}  // namespace waypoints
