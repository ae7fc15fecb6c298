/*
 * Moves a track between memory and a record file, and reports through the sink when something
 * fails or is left out. Saving hands a flagged copy of the points to the record writer. Loading
 * gathers the points that pass IsOnEarth in a local list and gives it to the trace after the read
 * has succeeded, so a failed load leaves the trace untouched.
 */
#include "track/track_file.h"

#include <cmath>
#include <string>
#include <vector>

#include "waypoints/record_file.h"
#include "waypoints/record_list.h"

namespace track {

bool IsOnEarth(const TrackPoint& point) {
    return std::isfinite(point.Lat) && std::isfinite(point.Lon) && std::fabs(point.Lat) <= 90.0f &&
           std::fabs(point.Lon) <= 180.0f;
}

bool SaveTrackFile(const std::filesystem::path& path, const Track& track,
                   const nav::MessageSink& sink) {
    if (track.Empty()) {
        nav::Report(sink, kNoTrack);
        return false;
    }
    std::vector<TrackPoint> records(track.Points().begin(), track.Points().end());
    // The flag is set on a copy because the track is read-only here.
    for (TrackPoint& record : records) {
        record.Flag = waypoints::kValidFlag;
    }
    if (auto error = waypoints::WriteRecordFile(path, records)) {
        nav::Report(sink, waypoints::FileErrorText(path, error->Text));
        return false;
    }
    return true;
}

bool LoadTrackFile(const std::filesystem::path& path, Track& trace, const nav::MessageSink& sink) {
    // The points are taken as they are read, not after a copy of the whole file.
    std::vector<TrackPoint> points;
    std::size_t skipped = 0;
    const waypoints::RecordFileRead contents =
        waypoints::ReadRecords(path, [&](const TrackPoint& point) {
            if (IsOnEarth(point)) {
                points.push_back(point);
            } else {
                ++skipped;
            }
        });
    if (contents.Error) {
        nav::Report(sink, kTrackFileNotFound);
        return false;
    }
    // Points gathered before a read error die with the local list at the return above. A readable
    // file without a usable point still gets here and empties the trace.
    trace.Replace(std::move(points));
    if (contents.TrailingBytes != 0) {
        nav::Report(sink, waypoints::TrailingBytesText(path, contents.TrailingBytes));
    }
    if (skipped != 0) {
        nav::Report(sink, std::to_string(skipped) + " points of " + path.filename().string() +
                              " are no position on the earth; they were not loaded");
    }
    return true;
}

}  // namespace track
