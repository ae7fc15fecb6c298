#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "nav/goto.h"
#include "nav/position.h"
#include "track/sheet_geometry.h"
#include "track/track_store.h"

// The tracksheet window's state between redraws and its decisions: what a tracking tick records
// and draws, where the course line goes and how the sheet scrolls to the vessel. The window owns
// one SheetView and paints what these functions return.
namespace track {

struct SheetView {
    // As the last redraw set them; the placement's anchor then follows the vessel.
    SheetGeometry geometry;
    SheetPlacement placement;
    bool reanchor = true;      // the next recording tick starts from the vessel
    float distanceRun = 0.0f;  // in the shown distance unit
    TrackRecorder recorder;
    PieceFollower pieces;  // the tick joins no piece of the track to the next
};

// Opening the window: the re-anchor flag set, no distance run, the recorded track emptied.
void OpenSheetView(SheetView& view, Track& recorded);

// Takes a redraw's geometry and anchor. A recorded track leaves the anchor at its last point,
// so the tick goes on from there, in its last piece; otherwise the next recording tick
// re-anchors on the vessel.
void TakePlan(SheetView& view, const SheetPlan& plan, const Track& recorded);

struct SheetTickInput {
    nav::Position fix;       // CurLat, CurLon; (0, 0) is no fix
    bool inputRuns = false;  // inputlab is not empty
    std::string_view datum;  // the live labels
    std::string_view tijd;
    bool fixStale = false;  // the fix is stale: the tick records and draws nothing
    int trackInterval = 60;
    bool showTrack = false;  // ShowSheetTrack
    bool minimised = false;  // a minimised window draws nothing, but the anchor follows
    float distanceFactor = 1.0f;
    std::string_view distanceUnit = "Nm";
};

struct SheetTickResult {
    bool recorded = false;             // a point was appended: caption, marker, circles, t_save
    std::optional<SheetLine> segment;  // the red track segment, width 2
    std::string caption;               // "GPS-track : 1.25Nm", set when recorded
    bool markerVisible = false;        // `curpos` at `marker` when recorded
    SheetPoint marker;
    // The fix lies off the sheet: the window redraws the sheet centred on it (once, this tick).
    bool redraw = false;
};

// The tracking tick after the course line: counts the tick and, at the end of an interval with
// a fix while input runs, moves the anchor to the fix (first the re-anchor), appends the point
// to `recorded`, adds the distance run and says what to draw. A point that starts a new piece of
// the track is neither joined to the last one nor adds the leap to the distance run. A fix the
// sheet cannot place (beyond a pole) is recorded but moves and draws nothing.
SheetTickResult SheetTrackingTick(SheetView& view, const SheetTickInput& input, Track& recorded);

// "GPS-track : 1.25Nm".
std::string SheetCaption(float distanceRun, std::string_view distanceUnit);

// The dashed course line of the go-to leg, placed from the anchor without moving it; none
// without a leg start or destination, or when an end lies farther from the sheet's top-left
// than the sheet is wide or high.
std::optional<SheetLine> SheetCourseLine(const SheetView& view, const nav::GotoLeg& leg);

// CentreOnVessel: with a fix strictly inside the sheet, the scroll position (the sheet's
// top-left in the window, 0 or negative, twips) that puts it in the middle of the visible area
// as far as the sheet allows, and the marker there; a fix off the sheet (or a sheet drawn before
// there was a fix) asks for a redraw, which centres the sheet on it; without a fix nothing
// changes.
struct SheetCentring {
    bool change = false;  // false: leave scroll and marker as they are
    bool markerVisible = false;
    SheetPoint marker;
    double left = 0.0;
    double top = 0.0;
    bool redraw = false;  // the sheet is to be drawn anew around the vessel
};
SheetCentring CentreSheetOnVessel(const SheetView& view, nav::Position fix, double visibleWidth,
                                  double visibleHeight);

// The tracksheet's "&Follow vessel": with the vessel's sheet point `vessel` strictly inside the
// sheet but outside the middle half of the visible area (`scroll` the sheet's top-left in the
// window, as the scroll bars hold it), the scroll position that centres it as far as the sheet
// allows; otherwise none.
std::optional<SheetPoint> FollowSheetVessel(const SheetView& view, SheetPoint vessel,
                                            SheetPoint scroll, double visibleWidth,
                                            double visibleHeight);

// Ctrl+P and Ctrl+D, the shortcuts of the Chart menu's "&Position" and "&Refresh", act on the
// active map window: pressed in the tracksheet they ask for the sheet's own. `letter` is the
// key's upper-case letter; any modifier besides Ctrl makes it another shortcut.
enum class SheetShortcut { None, Position, Refresh };
SheetShortcut SheetShortcutFor(char letter, bool ctrl, bool otherModifiers);

// The range circles now: around the anchor point (the vessel after a tick) when they are shown.
CircleFigure SheetCirclesNow(const SheetView& view, bool show, float courseTrue);

}  // namespace track
