#include "waypoints/route_store.h"

#include <cerrno>

#include "nav/calc.h"
#include "nav/number_text.h"
#include "nav/units.h"
#include "waypoints/record_file.h"

namespace waypoints {

bool RouteStore::AddEntry(const WaypointRecord& record) {
    if (routeList_.size() >= kMaxRouteEntries) {
        return false;
    }
    routeList_.push_back(record);
    return true;
}

void RouteStore::RemoveEntry(std::size_t index) {
    routeList_.erase(routeList_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool RouteStore::Activate(const nav::MessageSink& sink) {
    if (routeList_.empty()) {
        nav::Report(sink, kNoRoute);
        return false;
    }
    activeRoute_ = routeList_;
    RouteChanged = true;
    return true;
}

void RouteStore::Clear() {
    routeList_.clear();
    activeRoute_.clear();
}

bool RouteStore::LoadFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    RecordFileContents contents = ReadRecordFile(path);
    auto errorText = [&] {
        return contents.Error->Number == ENOENT ? std::string(kFileNotFound) : contents.Error->Text;
    };
    // Keep the route in memory when the file gave nothing at all.
    if (contents.Error && contents.Records.empty() && contents.TrailingBytes == 0) {
        nav::Report(sink, errorText());
        return false;
    }
    routeList_.clear();
    std::size_t skipped = 0;
    for (const WaypointRecord& record : contents.Records) {
        if (record.Flag == kValidFlag && !AddEntry(record)) {
            ++skipped;
        }
    }
    bool clean = true;
    if (contents.Error) {
        nav::Report(sink, errorText());
        clean = false;
    } else {
        RouteUnsaved = false;
    }
    if (contents.TrailingBytes != 0) {
        nav::Report(sink, TrailingBytesText(path, contents.TrailingBytes));
        clean = false;
    }
    if (skipped != 0) {
        nav::Report(sink, "Only " + std::to_string(kMaxRouteEntries) +
                              " route entries can be kept; " + std::to_string(skipped) +
                              " were not loaded");
        clean = false;
    }
    return clean;
}

bool RouteStore::SaveFile(const std::filesystem::path& path, const nav::MessageSink& sink) {
    if (routeList_.empty()) {
        nav::Report(sink, kNoRoute);
        return false;
    }
    for (WaypointRecord& record : routeList_) {
        record.Flag = kValidFlag;
    }
    if (auto error = WriteRecordFile(path, routeList_)) {
        nav::Report(sink, error->Text);
        return false;
    }
    RouteUnsaved = false;
    return true;
}

float RouteLength(std::span<const WaypointRecord> route, const nav::MessageSink& sink) {
    float length = 0.0f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        nav::CalcRecord leg{.Lat1 = route[i - 1].Lat,
                            .Lon1 = route[i - 1].Lon,
                            .Lat2 = route[i].Lat,
                            .Lon2 = route[i].Lon};
        nav::CourseDistance(leg, sink);
        length += leg.Distance;
    }
    return length;
}

std::string RouteLengthText(float nauticalMiles, float distanceFactor,
                            const std::string& distanceUnit) {
    return nav::FormatPattern(nav::ShownDistance(nauticalMiles, distanceFactor), "##0.0") +
           distanceUnit;
}

}  // namespace waypoints
