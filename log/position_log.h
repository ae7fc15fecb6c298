#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "log/log_file.h"
#include "log/log_start.h"
#include "nav/message_sink.h"
#include "nmea/live_labels.h"
#include "settings/app_settings.h"

// The timed position log: its state, starting and stopping, and the one-second tick of the main
// window's `logtimer` that writes an entry every `LogInterval` minutes.
namespace logging {

struct LogState {
    std::string LogFileName =
        kDefaultLogFile;       // as last entered; a bare name is in the current folder
    int32_t LogInterval = 30;  // minutes; always within 16 bits (see CheckStart)
    bool LogActive = false;    // logging is on and the file is open
    bool LogNow = false;       // write an entry at the next tick, whatever the interval
    std::string LogRemark;     // remark of the next entry, UTF-8
    float LogDistance = 0.0f;  // distance since the start, in LogUnit
    float LogLastLat = 0.0f;   // position of the previous interval end; 0/0 none
    float LogLastLon = 0.0f;
    int32_t LogTicks = 0;          // ticks since the last interval end
    std::string LogUnit;           // "Nm", "M" or "Km": the unit LogDistance is held in
    std::string LastError;         // why logging stopped by itself; empty when it did not
    bool RemarkRequested = false;  // LogRemark was asked for (RequestEntry), not "Start logging"
};

// Said when a forced entry cannot be written because no input source runs.
inline constexpr const char* kNoInputForEntry = "The entry cannot be written: no input source runs";

// The main window's `logfile` label while logging is off.
inline constexpr std::string_view kLogfileLabelOff = " ";

class PositionLog {
  public:
    const LogState& State() const { return state_; }
    bool IsActive() const { return state_.LogActive; }

    // Start-up: logging off, "gps.log", 30 minutes, no remark, no counts.
    void Reset();

    // Opens `fileName` (appending or replacing) and starts logging with `interval` minutes
    // (checked by CheckStart); the first tick writes the "Start logging" entry. Sets the
    // `logfile` label. When the file cannot be opened nothing changes and the message, with
    // the system's reason, is returned; otherwise the result is empty.
    std::string Start(const std::string& fileName, int32_t interval, OpenMode mode,
                      nmea::LiveLabels& labels);

    // "St&op logging": closes the file and clears the `logfile` label; no entry is written.
    void Stop(nmea::LiveLabels& labels);

    // A forced entry: written at the next tick with `remark` (TABs and line ends become
    // blanks). Ignored while logging is off.
    void RequestEntry(const std::string& remark);

    // Why a forced entry asked for now could not be written (kNoInputForEntry while `inputlab`
    // is empty); empty when it can.
    std::string EntryRefusal(const nmea::LiveLabels& labels) const;

    // One `logtimer` tick. Reads `CurLat`, `CurLon`, `DistanceUnit` and `DistanceFactor` and the
    // live labels. `fixNote` says that the fix is stale and since when (empty while it is live);
    // an entry from a stale fix keeps its eight fields and adds the note to its remark. When an
    // entry cannot be written, logging stops as by "St&op logging", the reason goes to `sink`
    // and stays in LastError, and the tick returns false. A requested remark that finds no input
    // source is not written: `sink` is told so, with the remark's text.
    bool Tick(const settings::AppSettings& settings, nmea::LiveLabels& labels,
              const nav::MessageSink& sink = {}, std::string_view fixNote = {});

    // Program exit: closes the file; no entry is written.
    void Close();

  private:
    bool IntervalEnded();
    void AddDistance(const settings::AppSettings& settings);
    std::string EntryLine(const settings::AppSettings& settings, const nmea::LiveLabels& labels,
                          std::string_view fixNote) const;
    void StopWithError(std::string message, nmea::LiveLabels& labels, const nav::MessageSink& sink);

    LogState state_;
    LogFile file_;
};

}  // namespace logging
