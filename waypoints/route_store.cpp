#include "waypoints/route_store.h"

#include "nav/calc.h"
#include "nav/number_text.h"
#include "nav/units.h"
#include "waypoints/record_list.h"

namespace waypoints {
namespace {

// The fixed file text replaces the system's only when loading; a failed save still shows the
// system's.
constexpr RecordListKind kRouteList{.Capacity = kMaxRouteEntries,
                                    .EntriesName = "route entries",
                                    .FileErrorText = kFileNotFound,
                                    .EmptyText = kNoRoute};

}  // namespace

bool RouteStore::AddEntry(const WaypointRecord& record) {
    if (routeList_.size() >= kMaxRouteEntries) {
        return false;
    }
    routeList_.push_back(record);
    changes_.Notify();
    return true;
}

void RouteStore::RemoveEntry(std::size_t index) {
    // The index is not checked here and must be below RouteCount.
    routeList_.erase(routeList_.begin() + static_cast<std::ptrdiff_t>(index));
    changes_.Notify();
}

bool RouteStore::Activate(const nav::MessageSink& sink) {
    if (routeList_.empty()) {
        nav::Report(sink, kNoRoute);
        return false;
    }
    activeRoute_ = routeList_;
    changes_.Notify();
    activeChanges_.Notify();
    return true;
}

void RouteStore::Clear() {
    const bool activeChanges = !activeRoute_.empty();
    routeList_.clear();
    activeRoute_.clear();
    changes_.Notify();
    if (activeChanges) {
        activeChanges_.Notify();
    }
}

void RouteStore::ClearRouteList() {
    routeList_.clear();
    changes_.Notify();
}

bool RouteStore::LoadFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    const bool clean = LoadRecordList(path, kRouteList, true, routeList_, RouteUnsaved, sink);
    // Told even when the load failed, since a read error can leave the list partly filled.
    changes_.Notify();
    return clean;
}

bool RouteStore::SaveFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    return SaveRecordList(path, kRouteList, routeList_, RouteUnsaved, sink);
}

nav::CalcRecord RouteLeg(std::span<const WaypointRecord> route, std::size_t i,
                         const nav::MessageSink& sink) {
    nav::CalcRecord leg{};
    if (i == 0) {
        return leg;
    }
    // The leg runs from the previous entry to this one, so i must lie inside the route.
    nav::SetPositions(leg, route[i - 1].Pos(), route[i].Pos());
    nav::CourseDistance(leg, sink);
    return leg;
}

float RouteLength(std::span<const WaypointRecord> route, const nav::MessageSink& sink) {
    float length = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        length += RouteLeg(route, i, sink).Distance;
    }
    return length;
}

std::string RouteLengthText(float nauticalMiles, float distanceFactor,
                            const std::string& distanceUnit) {
    return nav::FormatPattern(nav::ShownDistance(nauticalMiles, distanceFactor), "##0.0") +
           distanceUnit;
}

}  // namespace waypoints
