#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "nav/calc.h"
#include "nav/change_observers.h"
#include "nav/message_sink.h"
#include "waypoints/grid_state.h"
#include "waypoints/waypoint_record.h"

// The route being edited and the copy of it that navigation follows. Entries are copies of
// waypoints, not references: changing a waypoint later does not change a route.
namespace waypoints {

// List positions in the windows are 16-bit.
inline constexpr std::size_t kMaxRouteEntries = 32767;

inline constexpr const char* kNoRoute = "No route";
inline constexpr const char* kLoadRouteAnyway = "Route is not saved, load anyway?";
inline constexpr const char* kRouteExists = "Route exists, overwrite?";
inline constexpr const char* kFileNotFound = "File not found";
inline constexpr const char* kDefaultRouteFile = "GPS.RT";

class RouteStore {
  public:
    const std::vector<WaypointRecord>& RouteList() const { return routeList_; }
    std::size_t RouteCount() const { return routeList_.size(); }
    const std::vector<WaypointRecord>& ActiveRoute() const { return activeRoute_; }
    std::size_t ActiveRouteCount() const { return activeRoute_.size(); }

    // Appends a copy of the whole record; false, and nothing stored, when the route is full.
    bool AddEntry(const WaypointRecord& record);
    // Removes the entry at `index`; later entries move one place forward.
    void RemoveEntry(std::size_t index);
    // ActiveRoute becomes a copy of RouteList, told to ActiveRouteChanges; "No route" when the
    // route is empty.
    bool Activate(const nav::MessageSink& sink);
    // Empties RouteList and ActiveRoute; RouteUnsaved is not changed.
    void Clear();
    // Empties RouteList only (before an import fills it again).
    void ClearRouteList();

    // Reads a route file into RouteList (records flagged "A"). Every file error, a missing file
    // or a failed read, reports "File not found"; a file that cannot be opened changes nothing,
    // after a read error what was read stays. RouteUnsaved is cleared unless an error occurred.
    bool LoadFile(const std::filesystem::path& path, const nav::MessageSink& sink);
    // Writes RouteList with every flag set to "A" (in the list too) and clears RouteUnsaved.
    // "No route" when empty. The overwrite question is the caller's (RecordFileExists).
    bool SaveFile(const std::filesystem::path& path, const nav::MessageSink& sink);

    bool RouteUnsaved = false;
    // The route file's path: "GPS.RT" whenever the route editor opens, or the one last chosen.
    std::string RouteFileName = kDefaultRouteFile;
    // The route grid window's flags.
    GridState Grid;

    // Told after every change of RouteList or ActiveRoute: the lists of route entries fill
    // again.
    nav::ChangeObservers& Changes() const { return changes_; }
    // Told after every change of ActiveRoute alone: the map windows, which draw only the active
    // route, draw again, and editing RouteList leaves them be.
    nav::ChangeObservers& ActiveRouteChanges() const { return activeChanges_; }

  private:
    std::vector<WaypointRecord> routeList_;
    std::vector<WaypointRecord> activeRoute_;
    mutable nav::ChangeObservers changes_;
    mutable nav::ChangeObservers activeChanges_;
};

// The leg that ends at entry i of a route, its course and distance worked out; the first entry
// ends no leg (course and distance 0).
nav::CalcRecord RouteLeg(std::span<const WaypointRecord> route, std::size_t i,
                         const nav::MessageSink& sink = {});

// The sum of the rhumb-line distances between consecutive entries, nautical miles; 0 for a route
// of at most one entry.
float RouteLength(std::span<const WaypointRecord> route, const nav::MessageSink& sink = {});

// The editor's distance label: the length in the shown unit with "##0.0" and the unit right
// after it, "42.7Nm".
std::string RouteLengthText(float nauticalMiles, float distanceFactor,
                            const std::string& distanceUnit);

}  // namespace waypoints
