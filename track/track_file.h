#pragma once

#include <filesystem>

#include "nav/message_sink.h"
#include "track/track_store.h"

// Track files (".TRC"): the 34-byte records of the waypoint files, one per point, no header.
namespace track {

inline constexpr std::string_view kNoTrack = "No track";
inline constexpr std::string_view kTrackFileNotFound = "File not found";

// Save track: "No track" for an empty track; otherwise every point is written with flag "A" to a
// new file that replaces the old one only once it is whole. A failed write reports the file and
// the system's text ("/home/skipper/GPS.TRC: No space left on device") and leaves the old file as
// it was. True when the file was written.
bool SaveTrackFile(const std::filesystem::path& path, const Track& track,
                   const nav::MessageSink& sink);

// Load track: the file's records are read into a new list that replaces the trace only when
// the file could be read ("File not found" otherwise, the trace unchanged). Flags and labels are
// taken as they are. A short last record is left out and reported as the waypoint loader does;
// points that are no position on the earth (not finite, latitude beyond 90 or longitude beyond
// 180 degrees in size) are left out and counted in one message. True when the trace was
// replaced.
bool LoadTrackFile(const std::filesystem::path& path, Track& trace, const nav::MessageSink& sink);

// Whether a point can be drawn: finite, |latitude| <= 90 and |longitude| <= 180.
bool IsOnEarth(const TrackPoint& point);

}  // namespace track
