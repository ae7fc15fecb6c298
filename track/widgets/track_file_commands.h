#pragma once

class QWidget;

namespace ui {
class DialogService;
}

// The file menu's track commands. Each asks for the file through the dialog service (a
// cancelled dialog ends the command silently) and reports errors through it.
namespace track {

class Track;

// "Save trac&k" (t_save): "No track" without a dialog for an empty track; otherwise a save
// dialog proposing "GPS.TRC", "Trackfile exists, overwrite?" for an existing file, then every
// point written under the hourglass. A failed write says so and leaves the old file as it was.
void SaveTrackCommand(QWidget* parent, const Track& recorded, ui::DialogService& dialogs);

// "Load &track" (t_load): the file's points replace the trace only when the file could be read
// ("File not found" otherwise); a short last record is reported.
void LoadTrackCommand(QWidget* parent, Track& trace, ui::DialogService& dialogs);

}  // namespace track
