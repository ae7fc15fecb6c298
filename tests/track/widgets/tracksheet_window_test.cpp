#include <QApplication>
#include <QLabel>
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
#include "tests/nav/widgets/window_controls.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "track/sheet_geometry.h"
#include "track/widgets/tracksheet_window.h"
#include "ui/pointer_seam.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_record.h"

Q_DECLARE_METATYPE(chart::ToolMode)

using track::TracksheetWindow;

namespace {

constexpr nav::Position kFix{52.0f, 4.0f};

QRgb PixelAt(const QImage& image, QPointF at) {
    return image.pixel(at.toPoint()) & 0xFFFFFF;
}

}  // namespace

class TracksheetWindowTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    std::unique_ptr<app::AppContext> context;
    ui::FakePointer pointer;
    QPointer<TracksheetWindow> window;

    TracksheetWindow* Open() {
        window = new TracksheetWindow({context->settings, context->nav, context->labels,
                                       context->requests, context->waypoints, context->routes,
                                       context->tracks, context->goLeg, nullptr, &pointer},
                                      *dialogs);
        window->resize(640, 480);
        window->show();
        return window;
    }

    void Receiving(nav::Position fix) {
        context->settings.CurLat = fix.lat;
        context->settings.CurLon = fix.lon;
        context->labels.inputlab = "GPS";
        context->labels.datum = "19-12-96";
        context->labels.tijd = "14:03:27";
    }

    QPointF Pixel(track::SheetPoint p) const {
        const ui::TwipMetrics& m = window->Picture().Metrics();
        return {p.x / m.TwipsPerPixelX(), p.y / m.TwipsPerPixelY()};
    }

    const QImage& Base() const { return window->Picture().Base(); }

  private slots:
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        context = std::make_unique<app::AppContext>();
        context->settings.TrackInterval = 1;
        pointer = ui::FakePointer{};
    }

    void cleanup() {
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
        QCOMPARE(window->Picture().ScrollTwips().x(), std::round(-g.left / 15.0) * 15.0);
        QVERIFY(Control<QLabel>(window, "curpos")->isVisible());
        QVERIFY(!Control<QLabel>(window, "direction")->isVisible());
    }

    void WithoutAFixTheTraceStartsAtTheCentre() {
        context->settings.ShowSheetTrack = true;
        context->tracks.Trace.Replace({waypoints::MakeWaypoint("", {50.0f, -1.0f}),
                                       waypoints::MakeWaypoint("", {50.0f, -0.99f})});
        Open();
        const track::SheetGeometry& g = window->View().geometry;
        const QPointF centre = Pixel(g.Centre());
        QCOMPARE(PixelAt(Base(), centre + QPointF(3, 0)), QRgb(0x0000FF));
        QCOMPARE(PixelAt(Base(), centre - QPointF(3, 0)), QRgb(0xFFFFFF));
    }

    void TrackingTickDrawsRecordsAndCaptions() {
        Receiving(kFix);
        context->settings.ShowSheetTrack = true;
        Open();
        QSignalSpy recorded(window.data(), &TracksheetWindow::trackPointRecorded);
        window->TrackingTick();
        QCOMPARE(window->windowTitle(), QStringLiteral("GPS-track : 0.00Nm"));
        QCOMPARE(recorded.count(), 1);
        const QPointF start = Pixel(window->View().placement.AnchorPoint());
        context->settings.CurLon = kFix.lon + 0.01f;  // east
        window->TrackingTick();
        QCOMPARE(context->tracks.Recorded.Count(), 2u);
        const QPointF end = Pixel(window->View().placement.AnchorPoint());
        QVERIFY(end.x() > start.x() + 4);
        QCOMPARE(PixelAt(Base(), (start + end) / 2.0), QRgb(0xFF0000));
        QVERIFY(window->windowTitle().startsWith(QStringLiteral("GPS-track : 0.37")));
    }

    void TheTickTimerIsWired() {
        Receiving(kFix);
        Open();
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
        window->PollRequests();
        QVERIFY(Base() == before);
    }

    void NegativeGridDistanceDrawsNoGridOrCircles() {
        Receiving(kFix);
        Open();
        const QImage plain = Base().copy();
        context->settings.GridDist = -1.0f;
        context->settings.ShowSheetGrid = true;
        context->settings.ShowSheetCircles = true;
        context->requests.SheetRefreshRequest = true;
        window->PollRequests();
        QVERIFY(!context->requests.SheetRefreshRequest);
        QVERIFY(Base() == plain);
        QCOMPARE(window->Picture().FigureCount(), 0);
    }

    void CirclesFollowTheirOption() {
        Receiving(kFix);
        context->settings.ShowSheetCircles = true;
        Open();
        QVERIFY(window->Picture().FigureCount() > 1);
        context->settings.ShowSheetCircles = false;
        context->requests.SheetCirclesToggled = true;
        window->PollRequests();
        QCOMPARE(window->Picture().FigureCount(), 0);
    }

    void NearThePoleTheSheetStillDraws() {
        Receiving({89.5f, 4.0f});
        Open();
        QVERIFY(window->View().geometry.scaledAtFix);
        QVERIFY(dialogs->Messages().empty());
    }

    void BadTracePointsGiveOneMessagePerRedraw() {
        context->settings.ShowSheetTrack = true;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        context->tracks.Trace.Replace({waypoints::MakeWaypoint("", {50.0f, 1.0f}),
                                       waypoints::MakeWaypoint("", {nan, 1.0f}),
                                       waypoints::MakeWaypoint("", {90.0f, 1.0f}),
                                       waypoints::MakeWaypoint("", {-90.0f, 1.0f}),
                                       waypoints::MakeWaypoint("", {1e30f, 1.0f})});
        Open();
        QCOMPARE(dialogs->MessageTexts(), QStringList{"Wrong value in latitude detected"});
    }

    void RequestsRedrawOnceAndToggleTheTool() {
        Receiving(kFix);
        Open();
        QSignalSpy rebuilt(window.data(), &TracksheetWindow::pictureRebuilt);
        QSignalSpy toggled(window.data(), &TracksheetWindow::drawingToolToggled);
        context->requests.SheetScaleChanged = true;
        context->requests.SheetTrackToggled = true;
        context->requests.SheetDrawFixRequest = true;
        Control<QTimer>(window, "Timer3")->start();
        window->PollRequests();
        QCOMPARE(rebuilt.count(), 1);  // the first redraw also served the track toggle
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.front().front().value<chart::ToolMode>(), chart::ToolMode::Fix);
        QVERIFY(!Control<QTimer>(window, "Timer3")->isActive());
        QVERIFY(!context->requests.SheetDrawFixRequest);
    }

    void RightClickMarksThePositionForTheTracksheetPopup() {
        Receiving(kFix);
        Open();
        const QPoint at =
            window->Picture().ViewportFromShown(Pixel(window->View().geometry.Centre()));
        QWidget* viewport = window->Picture().viewport();
        QTest::mousePress(viewport, Qt::RightButton, {}, at);
        QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
        QCOMPARE(QString::fromStdString(context->requests.PopupSource), QStringLiteral("track"));
        QVERIFY(std::fabs(context->waypoints.MarkLat - kFix.lat) < 0.01f);
        QVERIFY(std::fabs(context->waypoints.MarkLon - kFix.lon) < 0.01f);
    }

    void ArrowsScrollByTwipsAndCtrlMovesThePointer() {
        Receiving(kFix);
        Open();
        const QPointF before = window->Picture().ScrollTwips();
        QTest::keyClick(&window->Picture(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(pointer.moves, QList<QPoint>{QPoint(1, 0)});
        QCOMPARE(window->Picture().ScrollTwips(), before);
        QTest::keyClick(&window->Picture(), Qt::Key_Right, Qt::ShiftModifier);
        QVERIFY(std::fabs(window->Picture().ScrollTwips().x() - (before.x() + 1000)) <= 15);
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
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
        QCOMPARE(dialogs->MessageTexts(), QStringList{"Cancel tracking?"});
        dialogs->QueueAnswer(ui::Answer::Yes);
        QVERIFY(window->close());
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
        QVERIFY(saved.convertToFormat(QImage::Format_RGB32) == window->SheetPicture());
        dialogs->QueueFile(path);
        dialogs->QueueAnswer(ui::Answer::No);
        window->SaveSheet();
        QCOMPARE(dialogs->MessageTexts().back(), QStringLiteral("Bitmapfile exists, overwrite?"));
    }
};

QTEST_MAIN(TracksheetWindowTest)
#include "tracksheet_window_test.moc"
