/*
 * Runs the log from a periodic Tick that counts and, when an interval ends, adds the distance
 * covered, builds a line from the live labels and writes it. Start and RequestEntry write no entry
 * themselves: they leave a remark and set LogNow, which the next Tick acts on. A failed write ends
 * logging through the same Stop that callers use.
 */
#include "log/position_log.h"

#include "log/log_line.h"
#include "nav/calc.h"
#include "nav/units.h"

namespace logging {

void PositionLog::Reset() {
    file_.Close();
    state_ = LogState{};
}

std::string PositionLog::Start(const std::string& fileName, int32_t interval, OpenMode mode,
                               nmea::LiveLabels& labels) {
    std::string error = file_.Open(fileName, mode);
    if (!error.empty()) {
        return "Cannot open " + fileName + ": " + error;
    }
    state_.LogFileName = fileName;
    labels.logfile = fileName;
    state_.LogActive = true;
    state_.LogInterval = interval;
    state_.LogDistance = 0.0f;
    state_.LogLastLat = 0.0f;
    state_.LogLastLon = 0.0f;
    state_.LogRemark = "Start logging";
    // Makes the first tick end an interval whatever count an earlier run left in LogTicks, which
    // is not reset here.
    state_.LogNow = true;
    state_.RemarkRequested = false;
    state_.LastError.clear();
    return {};
}

void PositionLog::Stop(nmea::LiveLabels& labels) {
    state_.LogActive = false;
    file_.Close();
    labels.logfile = kLogfileLabelOff;
}

void PositionLog::RequestEntry(const std::string& remark) {
    if (!state_.LogActive) {
        return;
    }
    // One remark waits at a time: a request made before the next tick replaces an earlier one,
    // "Start logging" included.
    state_.LogRemark = remark;
    state_.LogNow = true;
    state_.RemarkRequested = true;
}

std::string PositionLog::EntryRefusal(const nmea::LiveLabels& labels) const {
    return labels.inputlab.empty() ? kNoInputForEntry : std::string();
}

void PositionLog::Close() {
    state_.LogActive = false;
    file_.Close();
}

bool PositionLog::IntervalEnded() {
    // 30 minutes give 1800 ticks. With 0 or a negative interval a count of 1 already exceeds the
    // limit, so each tick ends an interval. An interval within 16 bits keeps the product inside
    // int32_t.
    int32_t intervalTicks = state_.LogInterval * 60;
    ++state_.LogTicks;
    if (state_.LogNow) {
        state_.LogTicks = intervalTicks + 1;
    }
    return state_.LogTicks > intervalTicks;
}

void PositionLog::AddDistance(const settings::AppSettings& settings) {
    nav::Position last{state_.LogLastLat, state_.LogLastLon};
    nav::Position current{settings.CurLat, settings.CurLon};
    // Without both ends there is no leg to measure. Tick stores the current position afterwards
    // all the same, so a gap in the fixes adds nothing to the distance.
    if (!last.IsSet() || !current.IsSet()) {
        return;
    }
    nav::CalcRecord record;
    nav::SetPositions(record, last, current);
    nav::CourseDistance(record);
    // The sum so far is converted before the new leg is added, since both must be in one unit.
    if (state_.LogUnit != settings.DistanceUnit) {
        state_.LogDistance = static_cast<float>(
            nav::ChangeUnit(state_.LogDistance, state_.LogUnit, settings.DistanceFactor));
        state_.LogUnit = settings.DistanceUnit;
    }
    state_.LogDistance += record.Distance * settings.DistanceFactor;
}

std::string PositionLog::EntryLine(const settings::AppSettings& settings,
                                   const nmea::LiveLabels& labels, std::string_view fixNote) const {
    LogEntryTexts entry{labels.datum,
                        labels.tijd,
                        labels.latitude,
                        labels.longitude,
                        labels.speed,
                        labels.course,
                        DistanceText(state_.LogDistance, settings.DistanceUnit),
                        RemarkWithFixNote(state_.LogRemark, fixNote)};
    return FormatLogLine(entry);
}

void PositionLog::StopWithError(std::string message, nmea::LiveLabels& labels,
                                const nav::MessageSink& sink) {
    Stop(labels);
    state_.LastError = std::move(message);
    nav::Report(sink, state_.LastError);
}

bool PositionLog::Tick(const settings::AppSettings& settings, nmea::LiveLabels& labels,
                       const nav::MessageSink& sink, std::string_view fixNote) {
    if (!state_.LogActive) {
        return true;
    }
    if (state_.LogUnit.empty()) {
        state_.LogUnit = settings.DistanceUnit;
    }
    if (!IntervalEnded()) {
        return true;
    }
    AddDistance(settings);
    // Moved after AddDistance has read the old position, and even if no entry gets written, so
    // that the next leg starts where this one ended.
    state_.LogLastLat = settings.CurLat;
    state_.LogLastLon = settings.CurLon;
    bool written = true;
    if (!labels.inputlab.empty()) {
        std::string error = file_.Write(EntryLine(settings, labels, fixNote));
        if (!error.empty()) {
            StopWithError("Cannot write " + state_.LogFileName + ": " + error, labels, sink);
            written = false;
        }
    } else if (state_.RemarkRequested) {
        // The input stopped after the entry was asked for: the typed text is shown, not lost.
        nav::Report(sink, std::string(kNoInputForEntry) + ": " + state_.LogRemark);
    }
    // Done after a failed write too. If these stayed set, the next tick would force another entry
    // with the same remark.
    state_.RemarkRequested = false;
    state_.LogNow = false;
    state_.LogRemark.clear();
    state_.LogTicks = 0;
    return written;
}

}  // namespace logging
