/*
 * Drives the chart window inside a real main window, with scripted dialogs in place of modal boxes
 * and a temporary settings file, and checks the picture, menu items and read-outs that result. A
 * test usually writes settings, calls Start with the linear sample chart, sets a position through
 * Fix, and then ticks the window's own timers by hand: Timer1 records and draws the track, Timer2
 * serves the requests that menu items leave in the shared AppContext. Nothing drawn on request
 * appears until such a tick, so the order of action, tick and check matters. Expected pixels come
 * from the chart projection, applied to the same record that the window was opened with.
 * Construction and teardown surround each test, so no state passes from one to the next.
 */
#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>
#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "chart/drawing_tool.h"
#include "chart/projection.h"
#include "chart/view_figures.h"
#include "chart/widgets/chart_window.h"
#include "chart/widgets/drawing_tool_controller.h"
#include "chart/widgets/zoom_dialog.h"
#include "chart/zoom_plan.h"
#include "nav/calc.h"
#include "tests/chart/widgets/marker_checks.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/mdi_windows.h"
#include "ui/picture_files.h"
#include "ui/pointer_seam.h"
#include "ui/scripted_dialogs.h"

namespace {

// The trailing slash is needed because file names are appended directly. The path keeps its ".."
// parts: the test for a picture that fails to load expects this exact text in the message, so a
// normalised path here would have to match what the program prints.
const QString kSamples = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/");
const QString kLinearChart = kSamples + QStringLiteral("chartB-linear.CHT");
const QColor kRed(255, 0, 0);

// Fixes off IJmuiden, a minute apart, sailing north-west: one every replay line, so that each
// assembly tick brings a new one.
QByteArray ShortVoyage() {
    QByteArray voyage;
    for (int minute = 0; minute < 16; ++minute) {
        const double lat = 28.12 + 0.1 * minute;   // minutes past 52°N
        const double lon = 32.30 - 0.12 * minute;  // minutes past 4°E
        voyage += QStringLiteral("$GPRMC,09%100,A,52%2,N,004%3,E,005.5,315.0,130626,002.3,E*00\n")
                      .arg(30 + minute)
                      .arg(lat, 6, 'f', 3, QLatin1Char('0'))
                      .arg(lon, 6, 'f', 3, QLatin1Char('0'))
                      .toLatin1();
    }
    return voyage;
}

// The bounds test comes first because reading a pixel outside a QImage is invalid. Building a
// QColor from the pixel drops its alpha, so the comparison is on red, green and blue alone, and it
// is exact: a blended or antialiased red does not count.
bool IsRed(const QImage& image, QPoint pixel) {
    return image.rect().contains(pixel) && QColor(image.pixel(pixel)) == kRed;
}

// Whether a red pixel lies within one pixel of `at`: the pen is two pixels wide.
bool RedNear(const QImage& image, QPointF at) {
    // toPoint rounds to the nearest pixel, so (596.4, 586.6) becomes (596, 587), and the loops
    // then look at the 3 by 3 square from (595, 586) to (597, 588). Points at the border of the
    // picture are fine, since IsRed answers false outside it.
    const QPoint centre = at.toPoint();
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (IsRed(image, centre + QPoint(dx, dy))) {
                return true;
            }
        }
    }
    return false;
}

// Scripted dialogs that run `during` while a message box is up, as the window's timers do while
// a real modal box waits for the user.
class ReenteringDialogs : public ui::ScriptedDialogs {
  public:
    // Empty by default, and then the class behaves as its base does. A message box opened from
    // within this function would call it again, so whatever it runs must not show one without a
    // guard.
    std::function<void()> during;
    ui::Answer ShowMessage(QWidget* parent, const QString& text, ui::Buttons buttons,
                           bool beep) override {
        // Runs before the call is handed to the base class, so the message is not yet answered
        // when the window's code is entered again.
        if (during) {
            during();
        }
        return ScriptedDialogs::ShowMessage(parent, text, buttons, beep);
    }
};

// Gives pixels of the picture at 100 %, since the frame comes from the record alone. The result
// does not follow the zoom or the scroll position; compare it with Base() at actual size, or turn
// it into a viewport point with ViewportAt.
QPointF PixelOf(const chart::ChartRecord& record, nav::Position position) {
    const chart::PicturePoint p = chart::GeoToChart(chart::FrameOfRecord(record), position);
    return {p.x, p.y};
}

// Three points of the linear sample chart (40 pixels a minute, 52°40'N 4°20'E at pixel 160, 150)
// that lie on whole pixels.
const nav::Position kLegStart{52.0f + 31.0f / 60.0f, 4.0f + 26.0f / 60.0f};  // pixel 400, 510
const nav::Position kLegEnd{52.0f + 36.25f / 60.0f, 4.0f + 33.5f / 60.0f};   // pixel 700, 300
const nav::Position kLegNext{52.55f, 4.575f};                                // pixel 740, 430

// Two opaque colours have equal alpha bytes, which cancel to zero under exclusive-or, so the alpha
// is set back to opaque. White with yellow, for instance, gives 0x000000FF, which becomes opaque
// blue 0xFF0000FF.
QRgb Xor(QRgb base, QRgb colour) {
    return (base ^ colour) | 0xFF000000;
}

}  // namespace

// The chart window inside the program's main window, started with the linear sample chart.
class ChartWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init before and cleanup after each test function, and for a data-driven test
    // around each row, so the rows also start from a new window.
    void init();
    void cleanup();

    void startWithoutChartSaysNoChartLoaded();
    void optionCOpensTheSampleAtActualSize();
    void replayDrawsTheRedTrackWhereGeoToChartPutsIt();
    void trackIntervalRecordsOnEveryFifthTick();
    void showTrackOffRestoresThePictureWithoutTheTrack();
    void rangeCirclesComeAndGoWithoutTouchingTheTrack();
    void minimisedFrameRecordsButDrawsNothing();
    void courseLineTakesOnlyTheChartWindowsFlag();
    void centringScrollsTheVesselIntoTheMiddle();
    void fitInWindowAndActualSize();
    void zoomDialogRefusesWhatRoundsOutsideTheRange_data();
    void zoomDialogRefusesWhatRoundsOutsideTheRange();
    void ctrlWheelZoomsAboutThePointer();
    void ctrlWheelKeepsThePositionUnderThePointerWithAVessel_data();
    void ctrlWheelKeepsThePositionUnderThePointerWithAVessel();
    void loadingResetsTheZoom();
    void declinedLargePictureChangesNothing();
    void windowKeepsItsOwnCopyOfTheChart();
    void followVesselScrollsBeforeTheEdge();
    void saveChartWritesThePictureAsDrawn();
    void failedSaveSaysWhyAndReloadsNothing();
    void saveAfterCalibratingReloadsTheWindowsOwnChart();
    void aPictureThatFailsToLoadSaysSoAndAsksForAChart();
    void timersWaitWhileARequestShowsAMessage();
    void cancelTrackingNoKeepsTheWindowOpen();
    void pointerReadOutShowsThePositionGeoToChartPutThere();
    void drawingToolMeasuresLegsAsCourseDistanceDoes();
    void rightClickOpensThePopupWithTheMark();
    void drawTrackAndDrawFixRequestsToggleTheTool();
    void rebuildingThePictureResetsTheTool_data();
    void rebuildingThePictureResetsTheTool();
    void keysScrollMoveThePointerToggleAndClose();

  private:
    void Start(const QString& commandLine);
    void WriteSettings(const QByteArray& ini) const;
    // Looks the window up anew at each call and gives null when it is not open, so a test can see
    // that it has gone after closing. The helpers that go through it, such as Poll, TrackTick and
    // Base, use the result unchecked and need an open chart window.
    chart::ChartWindow* Chart() const {
        return qobject_cast<chart::ChartWindow*>(
            ui::FindMdiWindow(*window_->MdiArea(), QStringLiteral("gpschart")));
    }
    QAction* Item(const char* name) const {
        return window_->Menu().Action(QString::fromLatin1(name));
    }
    // Serves pending requests at a moment the test chooses, without waiting for real time. The
    // timer is found by its object name, so renaming it in the window breaks this helper.
    void Poll() { Tick(*Chart()->findChild<QTimer*>(QStringLiteral("Timer2"))); }
    void TrackTick() { Tick(*Chart()->findChild<QTimer*>(QStringLiteral("Timer1"))); }
    // A fix from an input source, as the decoders leave it.
    void Fix(nav::Position position, float course = 0.0f);
    const QImage& Base() const { return Chart()->Picture().Base(); }
    // The mouse over a pixel of the shown picture, which must be in view.
    QPoint ViewportAt(QPointF pixel) const;
    void MoveTo(QPointF pixel) const;
    void ClickAt(QPointF pixel, Qt::MouseButton button = Qt::LeftButton) const;
    // Works from the program's current chart and not from the copy the window holds. A test that
    // changes context_->chart.Record after opening the window has to keep its own copy of the
    // record for the expected pixels.
    QPointF Pixel(nav::Position position) const {
        return PixelOf(context_->chart.Record, position);
    }
    // A track-mode leg from kLegStart to kLegEnd, then the rubber band on to kLegNext.
    void DrawTwoLegs();
    // The linear chart with its track drawn, a point every tick: a fix at `a`, then one at `b`.
    void StartWithTrack(nav::Position a, nav::Position b);

    // Declaration order is also a lifetime rule. The main window is built with references to the
    // context and the dialogs, so it stands last and is destroyed first; the directory holding the
    // settings file goes last.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ReenteringDialogs> dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
};

void ChartWindowTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Set before the context and the window are built, so that they work on a settings file in the
    // temporary directory and not on the user's own. WriteSettings later writes to this same path.
    qputenv("VOYAGO_INI", dir_->filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
    dialogs_ = std::make_unique<ReenteringDialogs>();
    context_ = std::make_unique<app::AppContext>();
    window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
    // Smaller than the 1200 by 900 sample chart, so at actual size the picture does not fit:
    // scrolling has room to move and fitting in the window really changes the zoom.
    window_->resize(1000, 800);
}

void ChartWindowTest::StartWithTrack(nav::Position a, nav::Position b) {
    // An interval of 1 records a point at each tick, and -1 switches a setting on. Two points are
    // needed because the track is drawn as segments between recorded points.
    WriteSettings("[Track]\nInterval=1\n[Chart]\nTrack=-1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    Fix(a);
    TrackTick();
    Fix(b);
    TrackTick();
}

void ChartWindowTest::cleanup() {
    // Closing the main window closes an open chart window too, and that asks whether to cancel
    // tracking. A "No" would keep the window open, so the answer is queued beforehand, and just
    // when there is a window to ask.
    if (Chart() != nullptr) {
        dialogs_->QueueAnswer(ui::Answer::Yes);  // "Cancel tracking?"
    }
    window_->close();
    // The window goes before the dialog check and before the objects it refers to. Should the
    // check end this function early, the next init can then replace the context and the dialogs
    // without a window still using them. Tests that provoke a message without queueing an answer
    // clear it themselves before they end.
    window_.reset();
    QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
    context_.reset();
    dialogs_.reset();
    dir_.reset();
}

void ChartWindowTest::WriteSettings(const QByteArray& ini) const {
    // Replaces the whole file, so a second call does not add to the first. The file is closed when
    // this function returns, which puts the content on disk before Start. A failed open ends this
    // helper but not the test that called it.
    QFile file(dir_->filePath(QStringLiteral("GPS.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[VOYAGO]\nFirstTime=0\n" + ini);
}

void ChartWindowTest::Start(const QString& commandLine) {
    // The settings must be written before this call. The context already exists by then, built in
    // init, so what WriteSettings stored can take effect from here on.
    window_->StartUp(commandLine.toStdString(), app::StartUpOptions{false});
}

void ChartWindowTest::Fix(nav::Position position, float course) {
    // Just leaves the values where the window looks for them; nothing is recorded or drawn until
    // TrackTick. The time label is the same for each call, so the tests that record two points
    // also show that a point needs no newer time.
    context_->settings.CurLat = position.lat;
    context_->settings.CurLon = position.lon;
    context_->nav.CourseTrue = course;
    context_->labels.inputlab = "Test";
    context_->labels.datum = "13-06-26";
    context_->labels.tijd = "09:30:00";
}

QPoint ChartWindowTest::ViewportAt(QPointF pixel) const {
    const ui::PictureView& view = Chart()->Picture();
    const QPoint at = view.ViewportFromShown(pixel);
    // QVERIFY2 expands to a plain return on failure, which would not compile in a function
    // returning a point, hence the lambda. A failure is still recorded against the test, but this
    // function goes on and returns the point outside the view.
    [&] { QVERIFY2(view.viewport()->rect().contains(at), "the pixel is in view"); }();
    return at;
}

void ChartWindowTest::MoveTo(QPointF pixel) const {
    QTest::mouseMove(Chart()->Picture().viewport(), ViewportAt(pixel));
}

void ChartWindowTest::ClickAt(QPointF pixel, Qt::MouseButton button) const {
    QTest::mouseClick(Chart()->Picture().viewport(), button, Qt::NoModifier, ViewportAt(pixel));
}

void ChartWindowTest::DrawTwoLegs() {
    // The pointer is placed before the request is served because the tool starts its first leg
    // where the pointer is.
    MoveTo(Pixel(kLegStart));
    context_->requests.ChartDrawTrackRequest = true;
    Poll();
    MoveTo(Pixel(kLegEnd));
    ClickAt(Pixel(kLegEnd));
    // A click adds its vertex when the click delay runs out, not at once. Without this tick the
    // next move would still stretch the first leg, and the drawing would hold one figure instead
    // of two.
    Tick(Chart()->ClickTimer());
    MoveTo(Pixel(kLegNext));
}

void ChartWindowTest::startWithoutChartSaysNoChartLoaded() {
    Start(QString());
    Item("ch_start")->trigger();
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("No chart loaded")});
    QVERIFY(Chart() == nullptr);
    dialogs_->Clear();
}

void ChartWindowTest::optionCOpensTheSampleAtActualSize() {
    Start(QStringLiteral("/c ") + kLinearChart);
    chart::ChartWindow* chart = Chart();
    QVERIFY(chart != nullptr);
    QCOMPARE(chart->Picture().ShownSize(), QSize(1200, 900));
    QCOMPARE(chart->windowTitle(), QStringLiteral("IJmuiden to Egmond sample (100%)   0.00 Nm"));
    QVERIFY(!Item("ch_start")->isEnabled());
    for (const char* on :
         {"ch_save", "ch_print", "ch_position", "ch_refresh", "ch_zoomout", "ch_zoom"}) {
        QVERIFY2(Item(on)->isEnabled(), on);
    }
    // "ch_zoomin" returns to actual size and "ch_zoomout" fits the picture in the window. At 100 %
    // the first has nothing to do and is off, while the second is on.
    QVERIFY(!Item("ch_zoomin")->isEnabled());
    QVERIFY(chart->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(chart->findChild<QTimer*>(QStringLiteral("Timer2"))->isActive());
    QVERIFY(chart->findChild<QScrollBar*>(QStringLiteral("HScroll1")) != nullptr);
    QVERIFY(chart->findChild<QScrollBar*>(QStringLiteral("VScroll1")) != nullptr);
    QVERIFY(chart->findChild<QLabel*>(QStringLiteral("position")) != nullptr);
    QVERIFY(!chart->findChild<QLabel*>(QStringLiteral("direction"))->isVisible());
    // One click delay, the drawing tool's, stopped until a click.
    const auto timer3 = chart->findChildren<QTimer*>(QStringLiteral("Timer3"));
    QCOMPARE(timer3.size(), 1);
    QCOMPARE(timer3.first(), &chart->ClickTimer());
    QVERIFY(!timer3.first()->isActive());
    // The window fills the main window's client area.
    QCOMPARE(chart->parentWidget()->geometry(), window_->MdiArea()->viewport()->rect());
}

// The whole chain: the replay feeds the assembler, the decoders set the fix, and the chart
// window's own timers record and draw it.
void ChartWindowTest::replayDrawsTheRedTrackWhereGeoToChartPutsIt() {
    WriteSettings("[Track]\nInterval=1\n[Test]\nInterval=2\n[Chart]\nTrack=-1\n");
    const QString voyage = dir_->filePath(QStringLiteral("SHORT.TST"));
    QFile file(voyage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ShortVoyage());
    // Closed explicitly, because the file object lives to the end of the test and the replay must
    // find the whole content on disk.
    file.close();
    Start(QStringLiteral("/c ") + kLinearChart + QStringLiteral(" /f ") + voyage);
    QVERIFY(Chart() != nullptr);
    const track::Track& recorded = context_->tracks.Recorded;
    // The one test that lets the recording timer run by itself, so it has to wait for real time.
    // Three recorded points give at least two segments to check.
    QTRY_VERIFY_WITH_TIMEOUT(recorded.Count() >= 3, 15000);
    const chart::ChartRecord& record = context_->chart.Record;
    bool drawnBetween = false;
    for (std::size_t i = 1; i < recorded.Count(); ++i) {
        const QPointF from = PixelOf(record, {recorded[i - 1].Lat, recorded[i - 1].Lon});
        const QPointF to = PixelOf(record, {recorded[i].Lat, recorded[i].Lon});
        // Two equal points make no segment, so there is no middle to look for. The flag makes sure
        // that at least one real segment was checked; otherwise a track that stood still would
        // pass without testing anything.
        if (from != to) {
            QVERIFY2(RedNear(Base(), (from + to) / 2), "the middle of a segment is red");
            QVERIFY(RedNear(Base(), to));
            drawnBetween = true;
        }
    }
    QVERIFY(drawnBetween);
    // Far from the track the chart is as it was.
    QCOMPARE(Base().pixel(5, 5), Chart()->Picture().Original().pixel(5, 5));
    QVERIFY(Chart()->MarkerVisible());
    QVERIFY(Item("t_save")->isEnabled());
}

void ChartWindowTest::trackIntervalRecordsOnEveryFifthTick() {
    WriteSettings("[Track]\nInterval=5\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    Fix({52.47f, 4.53f});
    for (int tick = 1; tick <= 10; ++tick) {
        TrackTick();
        // The integer division gives 0 for ticks 1 to 4, 1 for ticks 5 to 9 and 2 at tick 10. The
        // position stays the same throughout, so a vessel lying still is recorded too.
        QCOMPARE(context_->tracks.Recorded.Count(), static_cast<std::size_t>(tick / 5));
    }
}

void ChartWindowTest::showTrackOffRestoresThePictureWithoutTheTrack() {
    const nav::Position a{52.47f, 4.53f};
    const nav::Position b{52.50f, 4.50f};
    StartWithTrack(a, b);
    // Taken halfway along the segment, so a dot drawn at either end cannot satisfy the check. Here
    // a lies at pixel (632, 622) and b at (560, 550), which puts the middle at (596, 586).
    const QPointF middle =
        (PixelOf(context_->chart.Record, a) + PixelOf(context_->chart.Record, b)) / 2;
    QVERIFY(RedNear(Base(), middle));
    Item("ch_tracking")->trigger();
    // The menu item changes the setting at once, but the picture changes when the next poll serves
    // the request.
    QVERIFY(!context_->settings.ShowChartTrack);
    Poll();
    QVERIFY(!RedNear(Base(), middle));
    // Comparing the whole picture with the untouched original shows that no part of the track
    // stays behind, not just that the middle is clear.
    QCOMPARE(Base(), Chart()->Picture().Original());
    // On again: the redraw draws the recorded track back.
    Item("ch_tracking")->trigger();
    Poll();
    QVERIFY(RedNear(Base(), middle));
}

// The user minimises the frame round the chart window inside the main window: the track is
// recorded but not drawn, until the window is restored and redrawn.
void ChartWindowTest::minimisedFrameRecordsButDrawsNothing() {
    WriteSettings("[Track]\nInterval=1\n[Chart]\nTrack=-1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    const nav::Position a{52.47f, 4.53f};
    const nav::Position b{52.50f, 4.50f};
    Chart()->parentWidget()->showMinimized();
    Fix(a);
    TrackTick();
    Fix(b);
    TrackTick();
    QCOMPARE(context_->tracks.Recorded.Count(), std::size_t{2});
    QCOMPARE(Base(), Chart()->Picture().Original());
    // A refresh served while minimised must not draw either: the request is spent, and the picture
    // stays as loaded. That is why a second request is needed after restoring, and it then draws
    // the segment recorded in the meantime.
    context_->requests.ChartRefreshRequest = true;
    Poll();
    QCOMPARE(Base(), Chart()->Picture().Original());
    Chart()->parentWidget()->showNormal();
    context_->requests.ChartRefreshRequest = true;
    Poll();
    QVERIFY(RedNear(Base(), (Pixel(a) + Pixel(b)) / 2));
}

void ChartWindowTest::rangeCirclesComeAndGoWithoutTouchingTheTrack() {
    WriteSettings("[Track]\nInterval=1\n[Chart]\nTrack=-1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    Fix({52.47f, 4.53f});
    TrackTick();
    Fix({52.50f, 4.50f}, 315.0f);
    TrackTick();
    // QImage shares its data until one side is changed, so this copy keeps the picture as it is
    // now even when the window draws into its own later.
    const QImage withTrack = Base();
    QCOMPARE(Chart()->Picture().FigureCount(), 0);
    Item("ch_circles")->trigger();
    Poll();
    // One mile rings at 40 pixels a minute: 40, 80, ... below the picture's 900-pixel height,
    // and the radius line along the course.
    QCOMPARE(Chart()->Picture().FigureCount(), 22 + 1);
    QCOMPARE(Base(), withTrack);
    Item("ch_circles")->trigger();
    Poll();
    QCOMPARE(Chart()->Picture().FigureCount(), 0);
    QCOMPARE(Chart()->Picture().Composite(), withTrack);
}

void ChartWindowTest::courseLineTakesOnlyTheChartWindowsFlag() {
    Start(QStringLiteral("/c ") + kLinearChart);
    context_->goLeg.LegStartLat = 52.45f;
    context_->goLeg.LegStartLon = 4.41f;  // between the graticule's black lines
    context_->goLeg.DestLat = 52.60f;
    context_->goLeg.DestLon = 4.41f;
    // Raises a flag for the chart window and another for the sheet. The chart window's tick must
    // take down its own flag alone, or the other window would miss the new course line.
    context_->requests.GotoLinePending.Raise();
    TrackTick();
    QVERIFY(!context_->requests.GotoLinePending.Chart);
    QVERIFY(context_->requests.GotoLinePending.Sheet);
    const QPointF from = PixelOf(context_->chart.Record, {52.45f, 4.41f});
    const QPointF to = PixelOf(context_->chart.Record, {52.60f, 4.41f});
    int black = 0;
    // Pixel rows count downwards, so the northern destination is the smaller y: 52.60° lies at row
    // 310 and 52.45° at row 670. The line has one longitude, so a single column, x = 344, holds it
    // from end to end.
    for (int y = static_cast<int>(to.y()) + 1; y < static_cast<int>(from.y()); ++y) {
        const int x = static_cast<int>(from.x());  // the pen covers the pixel the line is in
        black += QColor(Base().pixel(x, y)) == QColor(Qt::black) ? 1 : 0;
    }
    const int length = static_cast<int>(from.y() - to.y());
    // A dashed line is expected, so neither a bare nor a solid column will do. With about 360
    // pixels, the black ones must number between roughly 90 and 270.
    QVERIFY2(black > length / 4 && black < length * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2 pixels black").arg(black).arg(length)));
}

void ChartWindowTest::centringScrollsTheVesselIntoTheMiddle() {
    Start(QStringLiteral("/c ") + kLinearChart);
    chart::ChartWindow* chart = Chart();
    // Makes the visible part much smaller than the picture. The vessel, at pixel (920, 670), then
    // has more than half a view of chart on each side, so centring is not cut short by the scroll
    // limits.
    chart->parentWidget()->resize(400, 300);
    const nav::Position fix{52.45f, 4.65f};  // towards the bottom right of the chart
    Fix(fix);
    Item("ch_position")->trigger();
    Poll();
    const QPointF vessel = PixelOf(context_->chart.Record, fix);
    const QPoint scroll = chart->Picture().ScrollPixels();
    const QSize visible = chart->Picture().VisibleSize();
    QVERIFY(scroll.x() > 0 && scroll.y() > 0);
    QVERIFY(qAbs(scroll.x() + visible.width() / 2 - vessel.x()) <= 2);
    QVERIFY(qAbs(scroll.y() + visible.height() / 2 - vessel.y()) <= 2);
    QVERIFY(chart->MarkerVisible());
    QVERIFY(qAbs(chart->MarkerAt().x() - vessel.x()) < 1);
}

void ChartWindowTest::fitInWindowAndActualSize() {
    Start(QStringLiteral("/c ") + kLinearChart);
    chart::ChartWindow* chart = Chart();
    Item("ch_zoomout")->trigger();
    // Waits for the real timer instead of calling Poll, which shows that the window serves
    // requests without help from the test.
    QTRY_VERIFY(!Item("ch_zoomout")->isEnabled());  // Timer2 itself serves the request
    QCOMPARE(chart->Picture().ShownSize().width(), chart->Picture().maximumViewportSize().width());
    QVERIFY(!Item("ch_zoomout")->isEnabled());
    QVERIFY(Item("ch_zoomin")->isEnabled());
    QVERIFY(chart->windowTitle() != QStringLiteral("IJmuiden to Egmond sample (100%)   0.00 Nm"));
    chart->parentWidget()->resize(chart->parentWidget()->size() - QSize(50, 50));
    QVERIFY(Item("ch_zoomout")->isEnabled());  // a resized window may fit again
    Item("ch_zoomin")->trigger();
    Poll();
    QCOMPARE(chart->Picture().ShownSize(), QSize(1200, 900));
    QVERIFY(!Item("ch_zoomin")->isEnabled());
    QVERIFY(Item("ch_zoomout")->isEnabled());
    QCOMPARE(chart->windowTitle(), QStringLiteral("IJmuiden to Egmond sample (100%)   0.00 Nm"));
}

void ChartWindowTest::zoomDialogRefusesWhatRoundsOutsideTheRange_data() {
    QTest::addColumn<QString>("typed");
    // The refused inputs share the result 0 because the dialog leaves the request at its initial
    // value. Rounding comes before the range check: 1.5 becomes 2 and is accepted, while 0.4
    // becomes 0 and is refused. 40000 exceeds 32767, the largest value the 16-bit request can
    // hold.
    QTest::addColumn<int>("request");  // 0: refused with "No factor"
    QTest::newRow("150") << "150" << 150;
    QTest::newRow("100 is actual size") << "100" << 100;
    QTest::newRow("a half rounds up") << "1.5" << 2;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("below a half") << "0.4" << 0;
    QTest::newRow("negative") << "-50" << 0;
    QTest::newRow("beyond 16 bits") << "40000" << 0;
    QTest::newRow("not a number") << "abc" << 0;
}

void ChartWindowTest::zoomDialogRefusesWhatRoundsOutsideTheRange() {
    QFETCH(QString, typed);
    QFETCH(int, request);
    std::int16_t zoomRequest = 0;
    chart::ZoomDialog dialog(zoomRequest, *dialogs_);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("GPS-zoomfactor"));
    dialog.show();
    dialog.findChild<QLineEdit*>(QStringLiteral("factor"))->setText(typed);
    dialog.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    QCOMPARE(static_cast<int>(zoomRequest), request);
    QCOMPARE(dialog.result() == QDialog::Accepted, request != 0);
    QCOMPARE(dialogs_->MessageTexts(),
             request == 0 ? QStringList{QStringLiteral("No factor")} : QStringList{});
    // A refused factor leaves the dialog open so that the user can type another; an accepted one
    // closes it.
    QCOMPARE(dialog.isVisible(), request == 0);
    dialogs_->Clear();
}

void ChartWindowTest::ctrlWheelZoomsAboutThePointer() {
    Start(QStringLiteral("/c ") + kLinearChart);
    chart::ChartWindow* chart = Chart();
    // The middle of the picture, so that after zooming in the view can scroll to hold this point
    // under the pointer without reaching an edge.
    const QPointF original(600, 450);
    const QPoint viewportPoint(100, 80);
    chart->ZoomStep(1, original, viewportPoint);
    // The expected step is taken from the zoom plan rather than written as a number, so this test
    // checks the window's use of the step and not its size.
    const int percent = chart::ZoomStepPercent(1.0f, 1);
    QCOMPARE(qRound(chart->Picture().Zoom() * 100), percent);
    QCOMPARE(qRound(chart->View().zoom * 100), percent);
    // The view scrolls in whole pixels, so the point can come back slightly shifted, hence the
    // tolerance of one and a half original pixels.
    const ui::PicturePoint under = chart->Picture().PointAt(viewportPoint);
    QVERIFY(qAbs(under.original.x() - original.x()) < 1.5);
    QVERIFY(qAbs(under.original.y() - original.y()) < 1.5);
    QVERIFY(Item("ch_zoomin")->isEnabled());
}

void ChartWindowTest::ctrlWheelKeepsThePositionUnderThePointerWithAVessel_data() {
    QTest::addColumn<bool>("follow");
    QTest::newRow("follow vessel off") << false;
    QTest::newRow("follow vessel on") << true;
}

// With a vessel on the chart, Ctrl+wheel up to 600 % keeps the position under the pointer
// within one pixel; with "&Follow vessel" on, the view moves only to keep the vessel in sight.
void ChartWindowTest::ctrlWheelKeepsThePositionUnderThePointerWithAVessel() {
    QFETCH(bool, follow);
    WriteSettings(follow ? "[Track]\nInterval=1\n[Chart]\nFollowVessel=-1\n"
                         : "[Track]\nInterval=1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    chart::ChartWindow* chart = Chart();
    // 52°28.75'N 4°26'E: pixel (400, 600) of the sample at 100 %.
    Fix({52.0f + 28.75f / 60.0f, 4.0f + 26.0f / 60.0f});
    TrackTick();
    QVERIFY(chart->MarkerVisible());
    ui::PictureView& picture = chart->Picture();
    const QPoint pointer(picture.viewport()->width() - 40, 40);  // far from the vessel
    // Takes the same route as the window's read-out, from twips through its converter, and
    // dereferences the result unchecked. The pointer therefore has to be over the chart at both
    // zooms.
    const auto under = [&] {
        const ui::PicturePoint at = picture.PointAt(pointer);
        return *chart->Converter().PositionAt(
            {static_cast<float>(at.twips.x()), static_cast<float>(at.twips.y())});
    };
    const nav::Position before = under();
    // Each step aims at whatever lies under the pointer by then, as turning the wheel would, so
    // rounding errors from the separate steps would add up and show in the final comparison.
    while (qRound(picture.Zoom() * 100) < 600) {
        chart->ZoomStep(1, picture.PointAt(pointer).original, pointer);
    }
    QCOMPARE(qRound(picture.Zoom() * 100), 600);
    QVERIFY(chart->MarkerVisible());
    const QRect view(picture.ScrollPixels(), picture.VisibleSize());
    const bool vesselInView = view.contains(chart->MarkerAt().toPoint());
    // The linear sample: 40 pixels a minute of latitude or longitude at 100 %, 240 at 600 %.
    const nav::Position after = under();
    // 240 pixels a minute times 60 minutes makes 14400 pixels a degree, so one pixel is about
    // 0.00007°. The difference is formed in double; a float near 52 still resolves about
    // 0.000004°, well below a pixel.
    const double pixels = 240.0 * 60.0 *
                          std::max(std::abs(double{after.lat} - before.lat),
                                   std::abs(double{after.lon} - before.lon));
    // With following on, the view may shift away from the pointer to keep the vessel visible, so
    // the position under the pointer is not compared. With it off, the vessel ends at pixel (2400,
    // 3600) while the pointer stays near the top of the chart, so it must be out of view.
    if (follow) {
        QVERIFY(vesselInView);
    } else {
        QVERIFY2(pixels <= 1.0, qPrintable(QString::number(pixels)));
        QVERIFY(!vesselInView);  // far from the pointer, the vessel left the view
    }
}

void ChartWindowTest::loadingResetsTheZoom() {
    Start(QStringLiteral("/c ") + kLinearChart);
    context_->requests.ChartZoomRequest = 200;
    Poll();
    QCOMPARE(Chart()->Picture().ShownSize(), QSize(2400, 1800));
    context_->requests.ChartReloadRequest = true;
    Poll();
    QCOMPARE(Chart()->Picture().ShownSize(), QSize(1200, 900));
    QCOMPARE(Chart()->View().zoom, 1.0f);
}

// A few bytes of GIF that declare 16000 x 16000 pixels would take a gigabyte: asked first, and
// "No" leaves the chart shown as it was.
void ChartWindowTest::declinedLargePictureChangesNothing() {
    Start(QStringLiteral("/c ") + kLinearChart);
    const QString gif = dir_->filePath(QStringLiteral("HUGE.GIF"));
    QFile file(gif);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("474946383961803e803e0000002c00000000803e803e0000020244013b"));
    file.close();
    // Only the folder of this path matters, as no such chart file is written: the picture is
    // looked for beside it because the path in the record does not exist.
    context_->chart.FilePath = dir_->filePath(QStringLiteral("HUGE.CHT")).toStdString();
    context_->chart.Record.BitmapPath = "C:\\CHARTS\\HUGE.GIF";  // looked for beside the chart
    dialogs_->QueueAnswer(ui::Answer::No);
    context_->requests.ChartReloadRequest = true;
    Poll();
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("The picture needs 977 MB of memory. Load it?")});
    dialogs_->Clear();
    QCOMPARE(Chart()->Picture().ShownSize(), QSize(1200, 900));
    QCOMPARE(Chart()->Picture().Original().size(), QSize(1200, 900));
}

void ChartWindowTest::windowKeepsItsOwnCopyOfTheChart() {
    WriteSettings("[Track]\nInterval=1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    // Copied before the program's record is altered below. The expected pixel has to come from
    // this copy, since Pixel() would use the altered record.
    const chart::ChartRecord shown = context_->chart.Record;
    // Calibrating another picture meanwhile changes the program's current chart.
    context_->chart.Record.RefLat = 10.0f;
    context_->chart.Record.Scale = 3.0f;
    const nav::Position fix{52.47f, 4.53f};
    Fix(fix);
    TrackTick();
    QCOMPARE(Chart()->View().chart.Record, shown);
    const QPointF expected = PixelOf(shown, fix);
    QVERIFY(qAbs(Chart()->MarkerAt().x() - expected.x()) < 1);
    QVERIFY(qAbs(Chart()->MarkerAt().y() - expected.y()) < 1);
}

void ChartWindowTest::followVesselScrollsBeforeTheEdge() {
    WriteSettings("[Track]\nInterval=1\n[Chart]\nFollowVessel=-1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    QVERIFY(Item("ch_follow")->isChecked());
    chart::ChartWindow* chart = Chart();
    chart->parentWidget()->resize(400, 300);
    chart->Picture().SetScrollPixels({0, 0});
    // Near the right edge of what is visible at the top-left.
    const QSize visible = chart->Picture().VisibleSize();
    // Twips at 15 to a pixel. In a view 380 pixels wide, the point is at pixel 375, or 5625 twips:
    // in sight, but outside the middle 80 % that ends at pixel 342.
    const chart::PicturePoint near{static_cast<float>(visible.width() - 5) * 15.0f,
                                   static_cast<float>(visible.height() / 2) * 15.0f};
    // The projection run backwards turns the chosen spot into the position that puts the vessel
    // there, so the test does not depend on the exact size of the view.
    const nav::Position fix =
        chart::ChartToGeo(chart::FrameInTwips(context_->chart.Record, 15.0f, 15.0f), near);
    Fix(fix);
    TrackTick();
    const QPoint scroll = chart->Picture().ScrollPixels();
    QVERIFY(scroll.x() > 0);
    const double left = chart->MarkerAt().x() - scroll.x();
    QVERIFY(left > visible.width() / 10.0 && left < visible.width() * 9 / 10.0);
    // Off, the view stays where it is.
    Item("ch_follow")->trigger();
    QVERIFY(!context_->settings.FollowVessel);
    chart->Picture().SetScrollPixels({0, 0});
    // The vessel is again close to the right edge of the unscrolled view, so a window that still
    // followed it would scroll here.
    TrackTick();
    QCOMPARE(chart->Picture().ScrollPixels(), QPoint(0, 0));
}

void ChartWindowTest::saveChartWritesThePictureAsDrawn() {
    WriteSettings("[Track]\nInterval=1\n[Chart]\nTrack=-1\nCircles=-1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    Fix({52.47f, 4.53f});
    TrackTick();
    Fix({52.50f, 4.50f});
    TrackTick();
    const QImage drawn = Chart()->PictureAsDrawn();
    QVERIFY(drawn != Base());  // the rings are in it
    const QString path = dir_->filePath(QStringLiteral("DRAWN.BMP"));
    dialogs_->QueueFile(path);
    Item("ch_save")->trigger();
    QVERIFY(QFileInfo::exists(path));
    const QImage savedPicture = ui::LoadPicture(path).image;
    // Equality of QImage includes the pixel format, so the drawn picture is brought to the same
    // format as the loaded one before comparing.
    QCOMPARE(savedPicture, drawn.convertToFormat(QImage::Format_RGB32));
    // The vessel is in it as the window shows it, though on the screen it is a label.
    const QString marker =
        MarkerDiffers(savedPicture, Chart()->Picture(), *Chart()->findChild<QLabel*>("curpos"));
    QVERIFY2(marker.isEmpty(), qPrintable(marker));
    // A successful save asks for a reload. It is served here so that the flag is down before the
    // second save, where it must stay down.
    QVERIFY(context_->requests.ChartReloadRequest);
    Poll();
    QVERIFY(!context_->requests.ChartReloadRequest);

    // An existing file: No leaves it as it was.
    const QByteArray before = [&] {
        QFile saved(path);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }();
    // Lengthens the track so that the picture now differs from the saved file. Without this, an
    // overwrite in spite of "No" could write the same bytes and go unnoticed.
    Fix({52.53f, 4.47f});
    TrackTick();
    dialogs_->Clear();
    dialogs_->QueueFile(path);
    dialogs_->QueueAnswer(ui::Answer::No);
    Item("ch_save")->trigger();
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Bitmapfile exists, overwrite?")});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
    QVERIFY(!context_->requests.ChartReloadRequest);
}

// Closing the calibration window empties the program's current chart; the chart window's own
// save then reloads the chart it shows, with its track, and asks for nothing.
void ChartWindowTest::saveAfterCalibratingReloadsTheWindowsOwnChart() {
    const nav::Position a{52.47f, 4.53f};
    const nav::Position b{52.50f, 4.50f};
    StartWithTrack(a, b);
    Item("ch_calibrate")->trigger();
    auto* calibration = qobject_cast<ui::ChildWindow*>(
        ui::FindMdiWindow(*window_->MdiArea(), QStringLiteral("gpscalib")));
    QVERIFY(calibration != nullptr);
    calibration->CloseWindow();
    // Confirms the starting point of the test: the program no longer has a current chart, so the
    // reload below has to get it from the chart window.
    QVERIFY(context_->chart.Record.BitmapPath.empty());
    dialogs_->QueueFile(dir_->filePath(QStringLiteral("DRAWN.BMP")));
    Item("ch_save")->trigger();
    Poll();
    QVERIFY(!context_->requests.ChartReloadRequest);
    QCOMPARE(dialogs_->MessageTexts(), QStringList());
    QCOMPARE(Chart()->Picture().ShownSize(), QSize(1200, 900));
    // Pixel reads the program's current chart, empty a moment ago, so this line also depends on
    // the reload having put the shown chart back there.
    QVERIFY(RedNear(Base(), (Pixel(a) + Pixel(b)) / 2));
}

// A reload whose picture cannot be read: the message, an empty picture, then "&Load chart" asks
// for another chart.
void ChartWindowTest::aPictureThatFailsToLoadSaysSoAndAsksForAChart() {
    Start(QStringLiteral("/c ") + kLinearChart);
    const QString missing = dir_->filePath(QStringLiteral("GONE.BMP"));
    context_->chart.Record.BitmapPath = missing.toStdString();
    context_->requests.ChartReloadRequest = true;
    // Queued before the poll, because the file dialog comes up by itself later, from the event
    // loop, and needs its answer ready.
    dialogs_->QueueCancel();  // the chart file dialog that follows
    Poll();
    // Not found where the record says, it is looked for beside the chart file: that is named.
    QCOMPARE(dialogs_->MessageTexts(),
             QStringList{QStringLiteral("Loading %1GONE.BMP failed").arg(kSamples)});
    QCOMPARE(Chart()->Picture().Original().size(), QSize(1, 1));
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_->FileDialogs().size(), std::size_t{1}, 2000);
    const ui::FileDialogCall& call = dialogs_->FileDialogs().front();
    QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
    QVERIFY2(call.request.filter.contains(QStringLiteral("*.CHT")),
             qPrintable(call.request.filter));
    dialogs_->Clear();
}

void ChartWindowTest::failedSaveSaysWhyAndReloadsNothing() {
    Start(QStringLiteral("/c ") + kLinearChart);
    const QString path = dir_->filePath(QStringLiteral("missing/DRAWN.BMP"));
    dialogs_->QueueFile(path);
    Item("ch_save")->trigger();
    QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
    // Checks that a reason is given but not its wording. The save fails because the folder
    // "missing" does not exist in the temporary directory.
    QVERIFY(!dialogs_->MessageTexts().first().isEmpty());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(!context_->requests.ChartReloadRequest);
    dialogs_->Clear();
}

void ChartWindowTest::timersWaitWhileARequestShowsAMessage() {
    WriteSettings("[Track]\nInterval=1\n");
    Start(QStringLiteral("/c ") + kLinearChart);
    chart::ChartWindow* chart = Chart();
    Fix({52.47f, 4.53f});
    // Stands for both timers firing while the message is up. Either call must return without doing
    // anything: no point is recorded, and the refresh request raised here stays pending for a
    // later poll.
    dialogs_->during = [this, chart] {
        context_->requests.ChartRefreshRequest = true;
        chart->TrackingTick();
        chart->PollRequests();
    };
    // The largest 16-bit value passes as a number but would make the picture some 393,000 pixels
    // wide, so serving it brings up the message.
    context_->requests.ChartZoomRequest = 32767;
    Poll();
    dialogs_->during = nullptr;
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("Zoomfactor to large")});
    QCOMPARE(context_->tracks.Recorded.Count(), std::size_t{0});
    QVERIFY(context_->requests.ChartRefreshRequest);  // waits for the next poll
    Poll();
    QVERIFY(!context_->requests.ChartRefreshRequest);
    TrackTick();
    QCOMPARE(context_->tracks.Recorded.Count(), std::size_t{1});
    dialogs_->Clear();
}

void ChartWindowTest::cancelTrackingNoKeepsTheWindowOpen() {
    Start(QStringLiteral("/c ") + kLinearChart);
    dialogs_->QueueAnswer(ui::Answer::No);
    Chart()->parentWidget()->close();
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("Cancel tracking?")});
    QVERIFY(Chart() != nullptr);
    dialogs_->QueueAnswer(ui::Answer::Yes);
    Chart()->parentWidget()->close();
    // The window is deleted from the event loop after closing, so its disappearance has to be
    // waited for.
    QTRY_VERIFY(Chart() == nullptr);
    QVERIFY(Item("ch_start")->isEnabled());
    QVERIFY(Item("t_save")->isEnabled());
    for (const char* off : {"ch_zoomin", "ch_zoomout", "ch_zoom", "ch_refresh", "ch_position",
                            "ch_save", "ch_print"}) {
        QVERIFY2(!Item(off)->isEnabled(), off);
    }
}

void ChartWindowTest::pointerReadOutShowsThePositionGeoToChartPutThere() {
    Start(QStringLiteral("/c ") + kLinearChart);
    const QPointF pixel = Pixel(kLegStart);
    QVERIFY(qAbs(pixel.x() - 400) < 0.01 && qAbs(pixel.y() - 510) < 0.01);
    const QString expected = QString::fromUtf8("52° 31.00' N / 4° 26.00' E");
    MoveTo(Pixel(kLegStart));
    QCOMPARE(Chart()->PositionLabel().text(), expected);
    // Scrolled, the same pixel of the chart reads the same.
    Chart()->Picture().SetScrollPixels({120, 200});
    // Moving elsewhere first changes the label, so the last comparison cannot pass on text left
    // over from before the scroll.
    MoveTo({500, 300});
    QVERIFY(Chart()->PositionLabel().text() != expected);
    MoveTo(Pixel(kLegStart));
    QCOMPARE(Chart()->PositionLabel().text(), expected);
    QVERIFY(!Chart()->DirectionLabel().isVisible());
}

// The leg read-out is CourseDistance between the positions under the pointer; the fixed figures
// are voyagotool's: `course 52.516667 4.433333 52.604167 4.558333` gives 40.97°, 6.954 Nm, and
// `course 52.604167 4.558333 52.55 4.575` 169.41°, 3.306 Nm.
void ChartWindowTest::drawingToolMeasuresLegsAsCourseDistanceDoes() {
    Start(QStringLiteral("/c ") + kLinearChart);
    context_->settings.VesselSpeed = 6.0f;
    // A westerly variation of 2 degrees raises the magnetic course by 2, so 41.0° true reads 43.0°
    // magnetic. At 6 knots, 6.954 miles take 1.159 hours, shown as 1:10.
    context_->settings.UserVariation = -2.0f;
    QLabel& direction = Chart()->DirectionLabel();
    const QPoint start = ViewportAt(Pixel(kLegStart));
    MoveTo(Pixel(kLegStart));
    QTest::mouseDClick(Chart()->Picture().viewport(), Qt::LeftButton, Qt::NoModifier, start);
    const chart::DrawingTool& tool = Chart()->Tool().Tool();
    QVERIFY(tool.Active());
    QCOMPARE(tool.Mode(), chart::ToolMode::Track);
    // A double click begins with an ordinary press, which starts the click delay; the delay keeps
    // that first half from counting as a vertex.
    QVERIFY(!Chart()->ClickTimer().isActive());  // the double click added no vertex
    QVERIFY(direction.isVisible());
    MoveTo(Pixel(kLegEnd));

    nav::CalcRecord leg;
    nav::SetPositions(leg, kLegStart, kLegEnd);
    nav::CourseDistance(leg);
    const chart::LegSettings settings = chart::LegSettingsOf(context_->settings, context_->nav);
    // The first comparison ties the label to the shared course calculation, and the literal below
    // pins the numbers, so an error common to both sides would still be noticed.
    QCOMPARE(direction.text(),
             QString::fromStdString(chart::DirectionText(leg.Course, leg.Distance, leg.Distance, 1,
                                                         chart::ToolMode::Track, settings)));
    QCOMPARE(direction.text(), QString::fromUtf8(" 43.0°M / 41.0°T / 7.0Nm / 1:10h "));
    QVERIFY(direction.x() > Chart()->PositionLabel().geometry().right());
    QCOMPARE(direction.y(), Chart()->PositionLabel().y());
    // The rubber band, in exclusive-or yellow, from the pointer to the start.
    const QPointF middle = (Pixel(kLegStart) + Pixel(kLegEnd)) / 2;
    const QImage shown = Chart()->Picture().Composite();
    QCOMPARE(shown.pixel(middle.toPoint()), Xor(Base().pixel(middle.toPoint()), qRgb(255, 255, 0)));

    ClickAt(Pixel(kLegEnd));
    QVERIFY(Chart()->ClickTimer().isActive());
    Tick(Chart()->ClickTimer());
    QCOMPARE(tool.Vertices().size(), std::size_t{2});
    MoveTo(Pixel(kLegNext));
    // The part in brackets is the total over both legs: 6.954 + 3.306 = 10.26 miles, which at 6
    // knots takes 1.71 hours, or 1:43. The last leg alone takes 0.551 hours, or 0:33.
    QCOMPARE(direction.text(),
             QString::fromUtf8(" 171.4°M / 169.4°T / 3.3Nm / 0:33h  (10.3Nm / 1:43h )"));
}

void ChartWindowTest::rightClickOpensThePopupWithTheMark() {
    Start(QStringLiteral("/c ") + kLinearChart);
    // Starts from another source so that the change to "chart" can only come from the click.
    context_->requests.PopupSource = "track";
    MoveTo(Pixel(kLegEnd));
    ClickAt(Pixel(kLegEnd), Qt::RightButton);
    QMenu* popup = window_->Menu().PopupMenu();
    QCOMPARE(popup->objectName(), QStringLiteral("w_popup"));
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(QString::fromStdString(context_->requests.PopupSource), QStringLiteral("chart"));
    QCOMPARE(context_->waypoints.MarkLat, kLegEnd.lat);
    QCOMPARE(context_->waypoints.MarkLon, kLegEnd.lon);
    // A visible popup holds the mouse, so it is closed before the test goes on.
    popup->hide();
    QVERIFY(!Chart()->Tool().Tool().Active());
}

void ChartWindowTest::drawTrackAndDrawFixRequestsToggleTheTool() {
    Start(QStringLiteral("/c ") + kLinearChart);
    context_->requests.PopupSource = "chart";
    const chart::DrawingTool& tool = Chart()->Tool().Tool();
    Item("p_drawtrack")->trigger();
    QVERIFY(context_->requests.ChartDrawTrackRequest);
    Poll();
    QVERIFY(!context_->requests.ChartDrawTrackRequest);
    QVERIFY(tool.Active());
    QCOMPARE(tool.Mode(), chart::ToolMode::Track);
    QVERIFY(Chart()->DirectionLabel().isVisible());
    // Either request ends an active tool.
    Item("p_drawfix")->trigger();
    Poll();
    QVERIFY(!context_->requests.ChartDrawFixRequest);
    QVERIFY(!tool.Active());
    QVERIFY(!Chart()->DirectionLabel().isVisible());
    Item("p_drawfix")->trigger();
    Poll();
    QVERIFY(tool.Active());
    QCOMPARE(tool.Mode(), chart::ToolMode::Fix);
}

void ChartWindowTest::rebuildingThePictureResetsTheTool_data() {
    QTest::addColumn<int>("request");
    QTest::newRow("refresh") << 0;
    QTest::newRow("show track") << 1;
    QTest::newRow("zoom") << 2;
    QTest::newRow("actual size") << 3;
    QTest::newRow("reload") << 4;
}

// The picture is drawn again without the tool's legs: toggling afterwards brings none back.
void ChartWindowTest::rebuildingThePictureResetsTheTool() {
    QFETCH(int, request);
    Start(QStringLiteral("/c ") + kLinearChart);
    DrawTwoLegs();
    const ui::PictureView& view = Chart()->Picture();
    QCOMPARE(view.FigureCount(), 2);  // the leg and the rubber band
    auto& requests = context_->requests;
    // The requests are raised directly, without the menu. Two of them change nothing visible at
    // this point, the track toggle and actual size at 100 %, and must still reset the tool.
    switch (request) {
        case 0:
            requests.ChartRefreshRequest = true;
            break;
        case 1:
            requests.ChartTrackToggled = true;
            break;
        case 2:
            requests.ChartZoomRequest = 50;
            break;
        case 3:
            requests.ChartActualSizeRequest = true;
            break;
        default:
            requests.ChartReloadRequest = true;
            break;
    }
    Poll();
    const chart::DrawingTool& tool = Chart()->Tool().Tool();
    QVERIFY(!tool.Active());
    // An inactive tool keeps one vertex, not none, so a reset is seen as a count of one.
    QCOMPARE(tool.Vertices().size(), std::size_t{1});
    QVERIFY(!Chart()->DirectionLabel().isVisible());
    QCOMPARE(view.FigureCount(), 0);
    // Switches the tool on and off again. Had the old legs just been hidden, this would bring them
    // back as figures.
    requests.ChartDrawTrackRequest = true;
    Poll();
    requests.ChartDrawTrackRequest = true;
    Poll();
    QCOMPARE(view.FigureCount(), 0);
    QCOMPARE(view.Composite(), view.Base());
}

void ChartWindowTest::keysScrollMoveThePointerToggleAndClose() {
    Start(QStringLiteral("/c ") + kLinearChart);
    ui::PictureView& view = Chart()->Picture();
    // The tool moves this object in place of the real pointer and its moves are read back below,
    // so it has to stay alive while the window can still receive keys.
    ui::FakePointer pointer;
    pointer.position = {300, 200};
    Chart()->Tool().SetPointer(pointer);
    view.SetScrollPixels({20, 20});
    // 100 twips are 7 pixels at 15 twips a pixel, 1000 are 67.
    QTest::keyClick(&view, Qt::Key_Right);
    QCOMPARE(view.ScrollPixels(), QPoint(27, 20));
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(view.ScrollPixels(), QPoint(27, 87));
    // With Ctrl an arrow key moves the pointer by one pixel and leaves the scroll position alone.
    QTest::keyClick(&view, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(view.ScrollPixels(), QPoint(27, 87));
    QCOMPARE(pointer.moves, QList<QPoint>{QPoint(301, 200)});

    const chart::DrawingTool& tool = Chart()->Tool().Tool();
    QTest::keyClick(&view, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(tool.Active());
    QCOMPARE(tool.Mode(), chart::ToolMode::Fix);
    // Enter ends an active tool whatever its mode, so the missing Shift does not switch fix mode
    // to track mode here.
    QTest::keyClick(&view, Qt::Key_Return);
    QVERIFY(!tool.Active());
    // Shift released: Enter starts track mode again.
    QTest::keyPress(&view, Qt::Key_Shift, Qt::ShiftModifier);
    QTest::keyRelease(&view, Qt::Key_Shift, Qt::NoModifier);
    // The keypad's Enter arrives with a modifier of its own, which must not be taken for Shift.
    QTest::keyClick(&view, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(tool.Active());
    QCOMPARE(tool.Mode(), chart::ToolMode::Track);

    dialogs_->QueueAnswer(ui::Answer::No);
    QTest::keyClick(&view, Qt::Key_Escape);
    QCOMPARE(dialogs_->MessageTexts(), QStringList{QStringLiteral("Cancel tracking?")});
    QVERIFY(Chart() != nullptr);
    dialogs_->Clear();
    dialogs_->QueueAnswer(ui::Answer::Yes);
    QTest::keyClick(&view, Qt::Key_Escape);
    QTRY_VERIFY(Chart() == nullptr);
}

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because a class with Q_OBJECT declared in a source file needs its generated code in the same
// unit.
QTEST_MAIN(ChartWindowTest)
#include "chart_window_test.moc"
