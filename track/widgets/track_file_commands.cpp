/*
 * Puts the dialogs around saving and loading a track file. Both commands ask for a file name, stop
 * quietly when none is chosen, and then run the file work inside RunBusy with a sink made from the
 * dialog service. Saving has two more gates: an empty track and an existing file.
 */
#include "track/widgets/track_file_commands.h"

#include <optional>

#include "track/track_file.h"
#include "track/track_store.h"
#include "ui/busy_cursor.h"
#include "ui/dialog_service.h"
#include "waypoints/record_file.h"
#include "waypoints/widgets/file_commands.h"

namespace track {
namespace {

const QString kTrackfileExists = QStringLiteral("Trackfile exists, overwrite?");

ui::FileRequest TrackFiles(const QString& fileName) {
    return {QStringLiteral("Trackfiles (*.TRC)|*.TRC"), QStringLiteral("TRC"), fileName, false};
}

}  // namespace

void SaveTrackCommand(QWidget* parent, const Track& recorded, ui::DialogService& dialogs) {
    const nav::MessageSink sink = ui::MessageSinkFor(dialogs, parent);
    // SaveTrackFile refuses an empty track too; testing it here spares the user a file dialog that
    // leads nowhere.
    if (recorded.Empty()) {
        nav::Report(sink, kNoTrack);
        return;
    }
    const std::optional<QString> chosen =
        dialogs.SaveFile(parent, TrackFiles(QStringLiteral("GPS.TRC")));
    if (!chosen) {
        return;
    }
    const std::filesystem::path path = waypoints::FilePath(*chosen);
    // An answer other than Yes ends the command before the file is touched.
    if (waypoints::RecordFileExists(path) &&
        dialogs.ShowMessage(parent, kTrackfileExists, ui::Buttons::YesNo, true) !=
            ui::Answer::Yes) {
        return;
    }
    // The returned bool is dropped, since SaveTrackFile has already reported a failure to the
    // sink.
    ui::RunBusy(sink,
                [&](const nav::MessageSink& collect) { SaveTrackFile(path, recorded, collect); });
}

void LoadTrackCommand(QWidget* parent, Track& trace, ui::DialogService& dialogs) {
    const std::optional<QString> chosen = dialogs.OpenFile(parent, TrackFiles(QString()));
    if (!chosen) {
        return;
    }
    ui::RunBusy(ui::MessageSinkFor(dialogs, parent), [&](const nav::MessageSink& collect) {
        LoadTrackFile(waypoints::FilePath(*chosen), trace, collect);
    });
}

}  // namespace track
