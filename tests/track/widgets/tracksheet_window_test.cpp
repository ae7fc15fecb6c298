/*
 * Drives one track sheet window on its own, with scripted dialogs, a fake pointer and a fresh
 * application context for each test. Tests put a fix, settings or request flags into the context,
 * then call TrackingTick or PollRequests directly, save where the timer itself is under test.
 * Results are read from the pixels of the picture, the scroll position, the labels and the drawing
 * tool. What the opening itself should show must be set before Open. Places on the sheet are in
 * twips: Pixel turns them into picture pixels, and Viewport turns those into points for the mouse.
 */
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "app/app_context.h"
#include "chart/drawing_tool.h"
#include "chart/widgets/drawing_tool_controller.h"
#include "nav/calc.h"
#include "nav/coordinates.h"
#include "tests/chart/widgets/marker_checks.h"
#include "tests/nav/widgets/window_controls.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/mouse_events.h"
#include "track/sheet_geometry.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/pointer_seam.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_record.h"

using track::TracksheetWindow;

namespace {

// Starting position of the vessel; tests move it by small offsets from here to get known
// distances.
constexpr nav::Position kFix{52.0f, 4.0f};

// Drops the alpha byte, so results compare directly with 0xRRGGBB values. The point is rounded to
// the nearest pixel.
QRgb PixelAt(const QImage& image, QPointF at) {
    return image.pixel(at.toPoint()) & 0xFFFFFF;
}

}  // namespace

class TracksheetWindowTest : public QObject {
    Q_OBJECT

  private:
    // The window works on the context and the dialogs held here, so it must be gone before init
    // replaces them.
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    std::unique_ptr<app::AppContext> context;
    ui::FakePointer pointer;
    std::unique_ptr<QMenu> popup;
    // Does not own the window. It turns null by itself when the window is deleted, also when a
    // close does that.
    QPointer<TracksheetWindow> window;

    // Expects the previous window to be deleted already, since the pointer is simply overwritten.
    // The fixed size of 640 by 480 is what the positions and scroll checks of the tests rest on.
    TracksheetWindow* Open() {
        window = new TracksheetWindow({context->settings, context->nav, context->labels,
                                       context->requests, context->waypoints, context->routes,
                                       context->tracks, context->goLeg, popup.get(), &pointer},
                                      *dialogs);
        window->resize(640, 480);
        window->show();
        return window;
    }

    // Makes the context look like a running input with a fix. The time stays the same from call to
    // call, and equal labels do not break a track, so points recorded after one another join
    // unless a test calls Break.
    void Receiving(nav::Position fix) {
        context->settings.CurLat = fix.lat;
        context->settings.CurLon = fix.lon;
        context->labels.inputlab = "GPS";
        context->labels.datum = "19-12-96";
        context->labels.tijd = "14:03:27";
    }

    // Converts twips to picture pixels: at 15 twips per pixel, x = 1500 becomes 100. The result is
    // not rounded and knows nothing of scrolling.
    QPointF Pixel(track::SheetPoint p) const {
        const ui::TwipMetrics& m = window->Picture().Metrics();
        return {p.x / m.TwipsPerPixelX(), p.y / m.TwipsPerPixelY()};
    }

    // Refers to the live image, which later drawing changes. A test that compares before and after
    // has to keep a copy().
    const QImage& Base() const { return window->Picture().Base(); }

    // The viewport point over a shown pixel of the sheet.
    QPoint Viewport(QPointF shown) const { return window->Picture().ViewportFromShown(shown); }
    // Mouse events go to this widget, because the picture is a scrolling view and receives them on
    // its viewport.
    QWidget* Port() const { return window->Picture().viewport(); }
    const chart::DrawingTool& Tool() const { return window->Tool().Tool(); }

  private slots:
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        context = std::make_unique<app::AppContext>();
        // With an interval of 1 a single tick completes it, so one call of TrackingTick records a
        // point.
        context->settings.TrackInterval = 1;
        // The fake is a plain member that outlives a test, so the moves it logged are wiped here.
        pointer = ui::FakePointer{};
        popup = std::make_unique<QMenu>();
        popup->addAction(QStringLiteral("&Position"));
    }

    void cleanup() {
        // Skipped when a test's own close has already deleted the window. Deleting it directly
        // sends no close event, so the question about cancelling does not come up.
        if (window) {
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window;
        }
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);
    }

    void OpeningShowsTheMiddleThirdOfTheSheet() {
        Receiving(kFix);
        context->requests.SheetGridToggled = true;  // stale: cleared by the opening
        Open();
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-track"));
        QVERIFY(!context->requests.SheetGridToggled);
        QVERIFY(Control<QTimer>(window, "Timer1")->isActive());
        QVERIFY(Control<QTimer>(window, "Timer2")->isActive());
        auto* timer3 = Control<QTimer>(window, "Timer3");
        QVERIFY(!timer3->isActive());
        QCOMPARE(timer3->interval(), chart::ClickDelay(QApplication::doubleClickInterval()));
        const track::SheetGeometry& g = window->View().geometry;
        QVERIFY(g.drawable);
        // The view scrolls in whole pixels of 15 twips, so the wanted offset is rounded: 9601
        // twips are 640.07 pixels, giving 640 × 15 = 9600.
        QCOMPARE(window->Picture().ScrollTwips().x(), std::round(-g.left / 15.0) * 15.0);
        QVERIFY(Control<QLabel>(window, "curpos")->isVisible());
        QVERIFY(!Control<QLabel>(window, "direction")->isVisible());
    }

    void WithoutAFixTheTraceStartsAtTheCentre() {
        context->settings.ShowSheetTrack = true;
        // The second point lies 0.01° east of the first, so the line runs to the right from where
        // the trace starts.
        context->tracks.Trace.Replace({waypoints::MakeWaypoint("", {50.0f, -1.0f}),
                                       waypoints::MakeWaypoint("", {50.0f, -0.99f})});
        Open();
        const track::SheetGeometry& g = window->View().geometry;
        const QPointF centre = Pixel(g.Centre());
        // Three pixels right of the centre the blue line is found, three pixels left the sheet is
        // still white: the trace begins at the centre and does not merely cross it.
        QCOMPARE(PixelAt(Base(), centre + QPointF(3, 0)), QRgb(0x0000FF));
        QCOMPARE(PixelAt(Base(), centre - QPointF(3, 0)), QRgb(0xFFFFFF));
    }

    void TrackingTickDrawsRecordsAndCaptions() {
        Receiving(kFix);
        context->settings.ShowSheetTrack = true;
        Open();
        QSignalSpy recorded(window.data(), &TracksheetWindow::trackPointRecorded);
        window->TrackingTick();
        // The first recorded point has no leg leading to it, so the distance run is still zero.
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-track : 0.00Nm"));
        QCOMPARE(recorded.count(), 1);
        // Read before the second tick, because that tick moves the anchor on to the new fix.
        const QPointF start = Pixel(window->View().placement.AnchorPoint());
        context->settings.CurLon = kFix.lon + 0.01f;  // east
        window->TrackingTick();
        QCOMPARE(context->tracks.Recorded.Count(), 2u);
        const QPointF end = Pixel(window->View().placement.AnchorPoint());
        QVERIFY(end.x() > start.x() + 4);
        // The recorded track is drawn in red, the loaded trace in blue, so the colour also tells
        // which of the two lies here.
        QCOMPARE(PixelAt(Base(), (start + end) / 2.0), QRgb(0xFF0000));
        // 0.01° is 0.6 minutes of longitude; at latitude 52 that is 0.6 × cos 52° = 0.6 × 0.616,
        // or 0.37 nautical miles.
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("GPS-track : 0.37")));
    }

    // The voyage restarts far off the sheet: the next recording tick draws the sheet anew
    // around the vessel, so that the vessel, its circles and its new track are in view.
    void AFixOffTheSheetRedrawsTheSheetAroundTheVessel() {
        Receiving(kFix);
        context->settings.ShowSheetCircles = true;
        Open();
        window->TrackingTick();
        const nav::Position away{kFix.lat - 0.3f, kFix.lon};  // 18 nm south, off the sheet
        Receiving(away);
        // Both points carry the same time label, which alone would not split the track, so the
        // restart has to be told explicitly.
        context->tracks.Recorded.Break();
        window->TrackingTick();
        const track::SheetGeometry& g = window->View().geometry;
        QCOMPARE(window->View().placement.Anchor(), away);
        // The redraw walked the track from its first point back to the vessel at the centre.
        const track::SheetPoint at = window->View().placement.AnchorPoint();
        // The anchor is reached by adding up steps along the track, so a rounding difference below
        // 0.01 twip is allowed.
        QVERIFY(std::abs(at.x - g.Centre().x) < 0.01 && std::abs(at.y - g.Centre().y) < 0.01);
        QVERIFY(Control<QLabel>(window, "curpos")->isVisible());
        QCOMPARE(window->Picture().ScrollTwips().x(), std::round(-g.left / 15.0) * 15.0);
        // One point per tick: the redraw goes over the recorded points without adding one.
        QCOMPARE(context->tracks.Recorded.Count(), 2u);
        QVERIFY(!window->View().reanchor);
    }

    // "&Position" with the vessel off the sheet redraws the sheet around it too.
    void PositionWithTheVesselOffTheSheetRedrawsAroundIt() {
        Receiving(kFix);
        Open();
        const nav::Position away{kFix.lat + 0.2f, kFix.lon + 0.2f};
        Receiving(away);
        context->labels.inputlab.clear();  // no tick records it
        window->TrackingTick();
        context->requests.SheetPositionRequest = true;
        window->PollRequests();
        QCOMPARE(window->View().placement.Anchor(), away);
        // Exact equality holds here, unlike in the test above: nothing was recorded, so there is
        // no track to walk before the vessel is placed.
        QCOMPARE(window->View().placement.AnchorPoint(), window->View().geometry.Centre());
        QVERIFY(Control<QLabel>(window, "curpos")->isVisible());
    }

    // "&Follow vessel" of the Tracksheet menu, on from the start: a vessel leaving the middle
    // half of the view is scrolled back to its middle; turned off, the view stays.
    void FollowVesselKeepsTheVesselInTheMiddleHalf() {
        // The second pass is the counter-check: the same move with the option off must leave the
        // view where it was.
        for (bool follow : {true, false}) {
            Receiving(kFix);
            context->settings.FollowSheetVessel = follow;
            Open();
            window->TrackingTick();
            const QPointF before = window->Picture().ScrollTwips();
            const track::SheetGeometry& g = window->View().geometry;
            // A third of the visible width east: still on the sheet, out of the middle half.
            const double third = (g.width / 3.0) / 3.0;
            // Twips become minutes of longitude and then degrees: at 100 twips per minute, 3200
            // twips are 32 minutes, about 0.533°.
            Receiving({kFix.lat, kFix.lon + static_cast<float>(third / g.twipsPerMinute / 60.0)});
            window->TrackingTick();
            const QPointF after = window->Picture().ScrollTwips();
            // The latitude did not change, so there is no reason to scroll vertically in either
            // pass.
            QCOMPARE(after.y(), before.y());
            if (follow) {
                // Bringing the vessel back to the middle takes a scroll of about the whole step; a
                // fifth less is accepted.
                QVERIFY2(after.x() > before.x() + third * 0.8,
                         qPrintable(QString::number(after.x())));
            } else {
                QCOMPARE(after.x(), before.x());
            }
            QVERIFY(Control<QLabel>(window, "curpos")->isVisible());
            // The loop opens a second window, so this one has to go first. The delete also sets
            // the pointer to null, which keeps cleanup from deleting it again.
            window->setAttribute(Qt::WA_DeleteOnClose, false);
            delete window;
        }
    }

    // Inside the main window the user minimises the frame round the sheet: the sheet then
    // records the track but neither draws its segments nor redraws, until it is restored.
    void AMinimisedFrameDrawsNoSegmentAndNoRedraw() {
        Receiving(kFix);
        context->settings.ShowSheetTrack = true;
        context->settings.ShowSheetGrid = true;
        // Declared in the test, so it is destroyed when the test returns, before cleanup runs.
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        Open();
        QMdiSubWindow* frame = area.addSubWindow(window);
        frame->show();
        window->TrackingTick();
        // Taken after the first point, so a segment to the second one would show up as a
        // difference.
        const QImage before = Base().copy();
        frame->showMinimized();
        context->settings.CurLon = kFix.lon + 0.01f;
        window->TrackingTick();
        // Recording goes on while minimised; the unchanged picture below shows that it is the
        // drawing that stops.
        QCOMPARE(context->tracks.Recorded.Count(), 2u);
        QVERIFY(Base() == before);
        context->requests.SheetRefreshRequest = true;
        window->PollRequests();
        QVERIFY(Base() == before);
        frame->showNormal();
        // The redraw is requested again after the restore, and now the picture must differ from
        // the one kept.
        context->requests.SheetRefreshRequest = true;
        window->PollRequests();
        QVERIFY(Base() != before);
        // Takes the window out of the area again; otherwise the area would delete it as its child
        // at the end of the test.
        window->setParent(nullptr);
    }

    void TheTickTimerIsWired() {
        Receiving(kFix);
        Open();
        // No call to TrackingTick here: the macro keeps the event loop running for up to 5
        // seconds, and the window's own timer has to bring the point.
        QTRY_COMPARE_WITH_TIMEOUT(context->tracks.Recorded.Count(), std::size_t{1}, 5000);
    }

    void ToggledGridTwiceLeavesTheSheetAsItWas() {
        Receiving(kFix);
        Open();
        const QImage before = Base().copy();
        context->requests.SheetGridToggled = true;
        window->PollRequests();
        QVERIFY(!context->requests.SheetGridToggled);
        QVERIFY(Base() != before);
        context->requests.SheetGridToggled = true;
        // The second toggle must restore the picture pixel by pixel, so drawing the grid again has
        // to undo the first drawing completely.
        window->PollRequests();
        QVERIFY(Base() == before);
    }

    void NegativeGridDistanceDrawsNoGridOrCircles() {
        Receiving(kFix);
        Open();
        const QImage plain = Base().copy();
        // Both options are turned on after the plain picture is kept, so it is left to the
        // negative distance to prevent the drawing.
        context->settings.GridDist = -1.0f;
        context->settings.ShowSheetGrid = true;
        context->settings.ShowSheetCircles = true;
        context->requests.SheetRefreshRequest = true;
        window->PollRequests();
        QVERIFY(!context->requests.SheetRefreshRequest);
        QVERIFY(Base() == plain);
        // Circles count as figures of the picture, so they are checked here besides the pixels.
        QCOMPARE(window->Picture().FigureCount(), 0);
    }

    void CirclesFollowTheirOption() {
        Receiving(kFix);
        context->settings.ShowSheetCircles = true;
        Open();
        QVERIFY(window->Picture().FigureCount() > 1);
        // The option is changed first; the flag then makes the window look at it again on the next
        // poll.
        context->settings.ShowSheetCircles = false;
        context->requests.SheetCirclesToggled = true;
        window->PollRequests();
        QCOMPARE(window->Picture().FigureCount(), 0);
    }

    void NearThePoleTheSheetStillDraws() {
        // Half a degree from the pole a minute of longitude is under 0.01 nautical mile, since cos
        // 89.5° is 0.0087. The sheet must still find a scale at the fix and report no wrong
        // latitude.
        Receiving({89.5f, 4.0f});
        Open();
        QVERIFY(window->View().geometry.scaledAtFix);
        QVERIFY(dialogs->Messages().empty());
    }

    void BadTracePointsGiveOneMessagePerRedraw() {
        context->settings.ShowSheetTrack = true;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // One good point is followed by latitudes of NaN, both poles and 1e30. The drawing at the
        // opening meets them in one run and must report them in one message, not point by point.
        context->tracks.Trace.Replace({waypoints::MakeWaypoint("", {50.0f, 1.0f}),
                                       waypoints::MakeWaypoint("", {nan, 1.0f}),
                                       waypoints::MakeWaypoint("", {90.0f, 1.0f}),
                                       waypoints::MakeWaypoint("", {-90.0f, 1.0f}),
                                       waypoints::MakeWaypoint("", {1e30f, 1.0f})});
        Open();
        QCOMPARE(dialogs->MessageTexts(), QStringList{"Wrong value in latitude detected"});
    }

    // A track leg is being drawn when the requests arrive: the redraw resets the tool, so the
    // fix request starts a fresh drawing instead of ending the old one.
    void RequestsRedrawOnceAndToggleTheTool() {
        Receiving(kFix);
        Open();
        const QPointF centre = Pixel(window->View().geometry.Centre());
        // The request carries no position, so the pointer is put on the sheet before the tool is
        // started.
        MoveMouse(Port(), Viewport(centre));
        context->requests.SheetDrawTrackRequest = true;
        window->PollRequests();
        QVERIFY(!context->requests.SheetDrawTrackRequest);
        QVERIFY(Tool().Active());
        QCOMPARE(Tool().Mode(), chart::ToolMode::Track);
        // Moving on gives the drawing a rubber band, so there is something for the redraw to clear
        // away.
        MoveMouse(Port(), Viewport(centre + QPointF(40, 30)));
        QVERIFY(Tool().RubberBand().has_value());

        // Created after the opening, so it counts the redraws of the poll below and not earlier
        // ones.
        QSignalSpy rebuilt(window.data(), &TracksheetWindow::pictureRebuilt);
        // Scale and track toggle both call for a redraw, and the fix request comes on top. The
        // redraw has to come before the tool is started, or it would wipe out the new drawing.
        context->requests.SheetScaleChanged = true;
        context->requests.SheetTrackToggled = true;
        context->requests.SheetDrawFixRequest = true;
        // Stands for a click still waiting out its delay; the draw request must stop it so that it
        // does not act on the new drawing.
        Control<QTimer>(window, "Timer3")->start();
        window->PollRequests();
        QCOMPARE(rebuilt.count(), 1);  // the first redraw also served the track toggle
        QVERIFY(Tool().Active());
        QCOMPARE(Tool().Mode(), chart::ToolMode::Fix);
        // A single vertex is the start of a new drawing; the track leg from before has left
        // nothing behind.
        QCOMPARE(Tool().Vertices().size(), std::size_t{1});
        QVERIFY(!Tool().RubberBand().has_value());
        QCOMPARE(window->Picture().FigureCount(), 0);
        QVERIFY(window->DirectionLabel().isVisible());
        QVERIFY(!Control<QTimer>(window, "Timer3")->isActive());
        QVERIFY(!context->requests.SheetDrawFixRequest);
    }

    void RightClickMarksThePositionForTheTracksheetPopup() {
        Receiving(kFix);
        Open();
        const QPoint at = Viewport(Pixel(window->View().geometry.Centre()));
        QTest::mousePress(Port(), Qt::RightButton, {}, at);
        QTest::mouseRelease(Port(), Qt::RightButton, {}, at);
        QCOMPARE(QString::fromStdString(context->requests.PopupSource), QStringLiteral("track"));
        // The click falls on a whole pixel, so the marked position may be slightly off the fix.
        QVERIFY(std::fabs(context->waypoints.MarkLat - kFix.lat) < 0.01f);
        QVERIFY(std::fabs(context->waypoints.MarkLon - kFix.lon) < 0.01f);
        // Waits with the event loop running, so the popup need not be open by the time the release
        // returns.
        QTRY_VERIFY(popup->isVisible());
        popup->hide();
    }

    // The leg drawn on the sheet reads out the course and distance CourseDistance gives between
    // the two positions read out under the pointer, with the time at the vessel's speed.
    void TheDrawingToolMeasuresALegOnTheSheet() {
        Receiving(kFix);
        context->settings.VesselSpeed = 5.0f;
        context->settings.UserVariation = 3.0f;
        Open();
        // The fixed positions and texts at the end of this test hold at 15 twips per pixel, which
        // is 1440 twips per inch at 96 dots per inch.
        QCOMPARE(window->Picture().Metrics().TwipsPerPixelX(), 15.0);
        const QPointF centre = Pixel(window->View().geometry.Centre());
        const QPoint start = Viewport(centre + QPointF(-120, -90));
        const QPoint end = Viewport(centre + QPointF(150, 100));

        MoveMouse(Port(), start);
        // Kept right after the move, since the next move replaces the pointer position.
        const nav::Position from = Tool().PointerPosition();
        QCOMPARE(window->PositionLabel().text(), QString::fromStdString(nav::FormatPosition(from)));
        DoubleClickMouse(Port(), start);
        QVERIFY(Tool().Active());
        // The double click must not leave the timer running, or a single click could still follow
        // it and act on the new drawing.
        QVERIFY(!Control<QTimer>(window, "Timer3")->isActive());
        QVERIFY(window->DirectionLabel().isVisible());
        MoveMouse(Port(), end);
        const nav::Position to = Tool().PointerPosition();
        QCOMPARE(window->PositionLabel().text(), QString::fromStdString(nav::FormatPosition(to)));
        // The leg starts at exactly the position that was read out, with no second conversion from
        // pixels in between.
        QCOMPARE(Tool().Vertices().front().position, from);

        // The expected text is worked out from the two positions the tool reports. As the window
        // may use the same functions, the fixed figures further down guard against an error common
        // to both.
        nav::CalcRecord leg;
        nav::SetPositions(leg, from, to);
        nav::CourseDistance(leg);
        const std::string expected =
            chart::DirectionText(leg.Course, leg.Distance, leg.Distance, 1, chart::ToolMode::Track,
                                 chart::LegSettingsOf(context->settings, context->nav));
        QCOMPARE(window->DirectionLabel().text(), QString::fromStdString(expected));
        // At 96 dots per inch on a 640-pixel sheet window: `voyagotool course 52.024368 3.947212
        // 51.972908 4.065985` gives 125.13° and 5.365 Nm; the variation of 3° E makes 122.1°M,
        // and 5 knots 1 hour 4 minutes.
        QVERIFY(std::fabs(from.lat - 52.024368f) < 1e-5f &&
                std::fabs(from.lon - 3.947212f) < 1e-5f);
        QVERIFY(std::fabs(to.lat - 51.972908f) < 1e-5f && std::fabs(to.lon - 4.065985f) < 1e-5f);
        QCOMPARE(window->DirectionLabel().text(),
                 QString::fromUtf8(" 122.1°M / 125.1°T / 5.4Nm / 1:04h "));
        QCOMPARE(window->Picture().FigureCount(), 1);  // the rubber band
    }

    void ArrowsScrollByTwipsAndCtrlMovesThePointer() {
        Receiving(kFix);
        Open();
        const QPointF before = window->Picture().ScrollTwips();
        QTest::keyClick(&window->Picture(), Qt::Key_Right, Qt::ControlModifier);
        // With Ctrl the key moves the pointer by one pixel, and the check below shows that the
        // view stays put.
        QCOMPARE(pointer.moves, QList<QPoint>{QPoint(1, 0)});
        QCOMPARE(window->Picture().ScrollTwips(), before);
        QTest::keyClick(&window->Picture(), Qt::Key_Right, Qt::ShiftModifier);
        // A step of 1000 twips is 66.67 pixels, so the view moves 66 or 67 of them: 990 or 1005
        // twips, both within one pixel of the aim.
        QVERIFY(std::fabs(window->Picture().ScrollTwips().x() - (before.x() + 1000)) <= 15);
        QTest::keyClick(&window->Picture(), Qt::Key_Down);
        // Without Shift the step is a tenth: 100 twips, or 6.67 pixels, rounded the same way.
        QVERIFY(std::fabs(window->Picture().ScrollTwips().y() - (before.y() + 100)) <= 15);
    }

    void EnterTogglesTheToolAndEscapeAsksToClose() {
        Receiving(kFix);
        Open();
        QTest::keyClick(&window->Picture(), Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(Tool().Active());
        QCOMPARE(Tool().Mode(), chart::ToolMode::Fix);
        // Queued before the key press, because the question is asked and answered while the key is
        // being handled.
        dialogs->QueueAnswer(ui::Answer::No);
        QTest::keyClick(&window->Picture(), Qt::Key_Escape);
        QCOMPARE(dialogs->MessageTexts(), QStringList{"Cancel tracking?"});
        QVERIFY(window->isVisible());
        dialogs->QueueAnswer(ui::Answer::Yes);
        QTest::keyClick(&window->Picture(), Qt::Key_Escape);
        // An accepted close may already have deleted the window, so the pointer is tested before
        // it is used.
        QVERIFY(!window || !window->isVisible());
    }

    void TheCornerSquareAsksForTheTrackTrace() {
        Open();
        QSignalSpy trace(window.data(), &TracksheetWindow::traceRequested);
        QTest::mouseClick(Control<QWidget>(window, "blok"), Qt::LeftButton);
        QCOMPARE(trace.count(), 1);
    }

    void ClosingAsksCancelTracking() {
        Open();
        dialogs->QueueAnswer(ui::Answer::No);
        // close() returns false when the window refuses the close event, as it does after a No.
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(dialogs->MessageTexts(), QStringList{"Cancel tracking?"});
        dialogs->QueueAnswer(ui::Answer::Yes);
        QVERIFY(window->close());
        // The window can still be read here: deletion on close is deferred to the event loop,
        // which has not run since.
        QVERIFY(!Control<QTimer>(window, "Timer1")->isActive());
        QVERIFY(!window->Loaded());
    }

    void SavedSheetIsTheDrawnPicture() {
        Receiving(kFix);
        context->settings.ShowSheetCircles = true;
        Open();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("sheet.BMP"));
        dialogs->QueueFile(path);
        window->SaveSheet();
        QImage saved(path);
        QCOMPARE(saved.size(), Base().size());
        // The loader picks its own pixel format for a bitmap, so the image is converted before the
        // comparison.
        QVERIFY(saved.convertToFormat(QImage::Format_RGB32) == window->SheetPicture());
        const QString marker =
            MarkerDiffers(saved, window->Picture(), *Control<QLabel>(window, "curpos"));
        // The helper returns a description of the difference; an empty text means that the marker
        // in the file matches.
        QVERIFY2(marker.isEmpty(), qPrintable(marker));
        // The file now exists, so saving to the same path leads to the question about overwriting.
        dialogs->QueueFile(path);
        dialogs->QueueAnswer(ui::Answer::No);
        window->SaveSheet();
        QCOMPARE(dialogs->MessageTexts().back(), QStringLiteral("Bitmapfile exists, overwrite?"));
    }
};

QTEST_MAIN(TracksheetWindowTest)
#include "tracksheet_window_test.moc"
