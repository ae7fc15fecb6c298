/*
 * Drives the chart's measuring tool through real Qt mouse and key events and checks what reaches
 * the user: label texts, figures laid over the picture, scrolling, pointer moves and the popup.
 * The fixture wires a small picture view to the controller and a fake pointer, and the tests look
 * at the result through it. Pointer moves come before toggles and clicks, since a toggle carries
 * no position of its own. Lines are checked by colour at their midpoint, as exclusive-or drawing
 * makes the expected pixel computable from the picture underneath.
 */
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include "chart/widgets/drawing_tool_controller.h"
#include "chart/widgets/popup_menu.h"
#include "nav/calc.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "tests/ui/widgets/mouse_events.h"
#include "ui/picture_view.h"
#include "ui/pointer_seam.h"
#include "waypoints/waypoint_store.h"

namespace {

const QRgb kYellow = qRgb(255, 255, 0);
const QRgb kWhite = qRgb(255, 255, 255);

// A bare picture view with the tool on it, as a map window attaches it: a 400 x 300 picture at
// 96 dots per inch (15 twips a pixel) in a 200 x 150 viewport, placed by a linear frame whose
// reference (52° N, 4° E) lies at pixel (100, 75), 150 twips (10 pixels) to a minute of arc.
struct ToolOnView {
    // Without a frame or scroll bars the viewport is the full 200 x 150, so at scroll position
    // zero a viewport pixel is also a picture pixel, and 200 pixels across and 150 down remain to
    // scroll.
    explicit ToolOnView(chart::MapWindow window = chart::MapWindow::Chart) {
        frame.refPos = {52.0f, 4.0f};
        frame.refPoint = {1500.0f, 1125.0f};
        frame.unitsPerMinute = 150.0f;
        frame.mercator = false;
        view.SetTwipMetrics({96.0, 96.0});
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        view.SetPicture(picture);
        view.setFrameShape(QFrame::NoFrame);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(200, 150);
        tool = std::make_unique<chart::DrawingToolController>(view, converter, position, direction,
                                                              window, settings, nav, &view);
        // The fake takes the place of the desktop's pointer, so Ctrl+arrow can be checked without
        // moving the real one.
        tool->SetPointer(pointer);
        // A child label counts as visible only once its parent window is shown, so the checks on
        // `direction` need this.
        view.show();
    }

    void Move(QPoint at) { MoveMouse(view.viewport(), at); }
    void Click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        ClickMouse(view.viewport(), at, button);
    }
    void DoubleClick(QPoint at, Qt::KeyboardModifiers modifiers = {}) {
        DoubleClickMouse(view.viewport(), at, modifiers);
    }
    // Turns a picture pixel into twips and asks the same converter the tool uses. {130, 45}
    // becomes {1950, 675} twips, which is 3' east and 3' north of the reference: 52° 3' N, 4° 3'
    // E.
    nav::Position At(QPoint pixel) const {
        return *converter.PositionAt(
            {static_cast<float>(pixel.x() * 15), static_cast<float>(pixel.y() * 15)});
    }
    QRgb Shown(QPoint pixel) const { return view.Composite().pixel(pixel); }

    // Declaration order matters from here down. The converter is built from `frame`, the labels
    // have `view` as parent, and `tool` comes last so that it is destroyed before the things it
    // was given. The labels go before the view too, and so leave its list of children before it
    // deletes what is left there.
    settings::AppSettings settings;
    nmea::NavState nav;
    chart::ChartFrame frame;
    chart::FrameConverter converter{frame};
    ui::PictureView view;
    QLabel position{&view};
    QLabel direction{&view};
    ui::FakePointer pointer;
    std::unique_ptr<chart::DrawingToolController> tool;
};

// The exclusive or of two opaque colours clears the alpha byte, so it is set again to match an
// opaque picture pixel. Dark blue 000080 with yellow FFFF00 gives FFFF80.
QRgb Xor(QRgb base, QRgb colour) {
    return (base ^ colour) | 0xFF000000;
}

}  // namespace

// The test bodies each build their own view and tool, so none depends on what another left behind
// or on the order they run in.
class DrawingToolControllerTest : public QObject {
    Q_OBJECT

  private slots:
    void TheReadOutShowsThePositionUnderThePointer() {
        ToolOnView on;
        on.Move({100, 75});
        QCOMPARE(on.position.text(), QString::fromUtf8("52° 0.00' N / 4° 0.00' E"));
        on.Move({115, 60});  // 1.5' east, 1.5' north
        QCOMPARE(on.position.text(), QString::fromUtf8("52° 1.50' N / 4° 1.50' E"));
        // The frame changes after the tool was built, and the next move must already use it.
        // Twenty pixels below the reference are 2' south, so 33° 30' S becomes 33° 32' S.
        on.frame.refPos = {-33.5f, 18.25f};
        on.Move({100, 95});
        QCOMPARE(on.position.text(), QString::fromUtf8("33° 32.00' S / 18° 15.00' E"));
        QVERIFY(!on.direction.isVisible());
    }

    void NoAnchorPositionReadsNothingOut() {
        ToolOnView on;
        // A reference of zero latitude and longitude counts as no anchor. The label must keep its
        // old text, not be cleared.
        on.frame.refPos = {0.0f, 0.0f};
        on.position.setText(QStringLiteral("before"));
        on.Move({100, 75});
        QCOMPARE(on.position.text(), QStringLiteral("before"));
    }

    // The leg drawn on the picture reads out the course and distance CourseDistance gives
    // between the two positions under the pointer, with the time at the vessel's speed.
    void ADrawnLegReadsOutItsCourseDistanceAndTime() {
        ToolOnView on;
        on.settings.VesselSpeed = 6.0f;
        // West is negative and the variation is subtracted from the true course: 143.03 - (-2) =
        // 145.03.
        on.settings.UserVariation = -2.0f;
        // At 10 pixels to a minute, (60, 40) is 4' west and 3.5' north of the reference, and (170,
        // 130) is 7' east and 5.5' south. The leg thus runs 9' south and 11' east.
        const QPoint start(60, 40);
        const QPoint end(170, 130);
        on.Move(start);
        on.DoubleClick(start);
        QVERIFY(on.tool->Tool().Active());
        // The first click of a double click looks like a single one, so the delay must not be left
        // running or it would add a vertex later.
        QVERIFY(!on.tool->ClickTimer().isActive());
        QVERIFY(on.direction.isVisible());
        on.Move(end);

        nav::CalcRecord leg;
        nav::SetPositions(leg, on.At(start), on.At(end));
        nav::CourseDistance(leg);
        QVERIFY(leg.Distance > 10.0f);
        // Compared first with the formatter's own output, then with a fixed text, so that a
        // mistake in the formatter cannot hide by appearing on both sides.
        const std::string expected =
            chart::DirectionText(leg.Course, leg.Distance, leg.Distance, 1, chart::ToolMode::Track,
                                 chart::LegSettingsOf(on.settings, on.nav));
        QCOMPARE(on.direction.text(), QString::fromStdString(expected));
        // `voyagotool course 52.058333 3.933333 51.908333 4.116667`: 143.03°, 11.265 Nm; the
        // variation of 2° W makes 145.0°M, and 6 knots 1 hour 53 minutes.
        QCOMPARE(on.direction.text(), QString::fromUtf8(" 145.0°M / 143.0°T / 11.3Nm / 1:53h "));
        // Without a variation of its own the receiver's is taken.
        on.settings.UserVariation = 0.0f;
        on.nav.GpsVariation = -2.0f;
        // Stepping one pixel aside and back gives two real moves, and the second works the text
        // out again with the changed settings at the same end point.
        on.Move(end + QPoint(1, 0));
        on.Move(end);
        QCOMPARE(on.direction.text(), QString::fromUtf8(" 145.0°M / 143.0°T / 11.3Nm / 1:53h "));
        // The end under the pointer is not a vertex until it is clicked; only the start counts.
        QCOMPARE(on.tool->Tool().Vertices().size(), std::size_t{1});
        // The rubber band from the pointer to the start, in exclusive-or yellow.
        QCOMPARE(on.view.FigureCount(), 1);
        // (115, 85) is the midpoint of (60, 40) and (170, 130), so it lies on the line.
        const QRgb base = on.view.Base().pixel(115, 85);
        QCOMPARE(on.Shown({115, 85}), Xor(base, kYellow));
    }

    // The one test that waits for Timer3 itself.
    void ASingleClickAddsAVertexOnceTheDelayRunsOut() {
        ToolOnView on;
        // Shortened so that the wait is brief; the click still has to go through the timer's own
        // timeout.
        on.tool->ClickTimer().setInterval(10);
        on.Move({50, 50});
        // Toggling takes no position, so the first vertex comes from the move to (50, 50) before
        // it.
        on.tool->Toggle(chart::ToolMode::Track);
        on.Move({100, 50});
        on.Click({100, 50});
        QVERIFY(on.tool->ClickTimer().isActive());
        QTRY_COMPARE(on.tool->Tool().Vertices().size(), std::size_t{2});
        on.Move({100, 120});
        // One figure is the leg now fixed, the other the rubber band from the new vertex to the
        // pointer. The text gains a bracketed part that a single leg does not have.
        QCOMPARE(on.view.FigureCount(), 2);
        QVERIFY(on.direction.text().contains(QStringLiteral(" (")));
        // Toggling off takes the legs and the rubber band off the picture.
        on.tool->Toggle(chart::ToolMode::Track);
        QCOMPARE(on.view.FigureCount(), 0);
        QCOMPARE(on.view.Composite(), on.view.Base());
        QVERIFY(!on.direction.isVisible());
        QCOMPARE(on.tool->Tool().Vertices().size(), std::size_t{1});
    }

    void ADoubleClickAddsNoVertexAndShiftGivesFixMode() {
        ToolOnView on;
        on.Move({50, 50});
        on.DoubleClick({50, 50}, Qt::ShiftModifier);
        QCOMPARE(on.tool->Tool().Mode(), chart::ToolMode::Fix);
        on.Move({150, 50});
        // Fix mode draws in white: dark blue 000080 turns into FFFF7F halfway along the line.
        QCOMPARE(on.Shown({100, 50}), Xor(on.view.Base().pixel(100, 50), kWhite));
        // Ending fix mode leaves its line on the picture.
        on.DoubleClick({150, 50});
        QVERIFY(!on.tool->Tool().Active());
        QCOMPARE(on.tool->Tool().Vertices().size(), std::size_t{1});
        QCOMPARE(on.view.FigureCount(), 1);
        QVERIFY(!on.direction.isVisible());
    }

    // A rebuilt picture no longer holds the figure: after Reset, toggling draws no old leg back
    // in, and the window's own figures stay.
    void AfterAResetNoOldLegComesBack() {
        ToolOnView on;
        on.Move({50, 50});
        on.tool->Toggle(chart::ToolMode::Track);
        on.Move({100, 50});
        // Called directly in place of waiting for the timer; it adds the vertex at the pointer.
        on.tool->ClickDelayElapsed();
        on.Move({100, 100});
        QCOMPARE(on.view.FigureCount(), 2);

        QImage rebuilt(400, 300, QImage::Format_RGB32);
        rebuilt.fill(Qt::darkGreen);
        on.view.SetPicture(rebuilt);
        // Stands for a figure of the window itself, drawn on the new picture before the tool is
        // reset. A count of one after Reset means that the tool dropped its own figures and left
        // this one.
        const ui::FigureId circle =
            on.view.AddFigure(ui::OverlayFigure::Circle({100, 75}, 20, Qt::gray));
        on.tool->Reset();
        QVERIFY(!on.tool->Tool().Active());
        QVERIFY(!on.direction.isVisible());
        QCOMPARE(on.view.FigureCount(), 1);

        on.tool->Toggle(chart::ToolMode::Track);
        // Toggling off removes the tool's figures; if it still held ones from the old picture, the
        // circle or the count could suffer here.
        on.tool->Toggle(chart::ToolMode::Track);
        QCOMPARE(on.view.FigureCount(), 1);
        // The circle's id must still be good, and with it gone the picture must be bare to the
        // last pixel.
        QVERIFY(on.view.RemoveFigure(circle));
        QCOMPARE(on.view.Composite(), on.view.Base());
    }

    void TheKeysScrollMoveThePointerToggleAndClose_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<QPoint>("pointer");
        const int chart = static_cast<int>(chart::MapWindow::Chart);
        const int sheet = static_cast<int>(chart::MapWindow::Sheet);
        // From a scroll position of (20, 20) pixels; 100 twips are 7 pixels, 1000 are 67.
        QTest::newRow("right") << chart << int(Qt::Key_Right) << 0 << QPoint(27, 20) << QPoint();
        QTest::newRow("shift down")
            << chart << int(Qt::Key_Down) << int(Qt::ShiftModifier) << QPoint(20, 87) << QPoint();
        QTest::newRow("left") << sheet << int(Qt::Key_Left) << 0 << QPoint(13, 20) << QPoint();
        // 20 - 67 would fall above the top edge. Such a step is not taken at all: the view stays
        // at 20 and does not go to 0.
        QTest::newRow("shift up beyond the top")
            << sheet << int(Qt::Key_Up) << int(Qt::ShiftModifier) << QPoint(20, 20) << QPoint();
        QTest::newRow("ctrl right") << chart << int(Qt::Key_Right) << int(Qt::ControlModifier)
                                    << QPoint(20, 20) << QPoint(1, 0);
        QTest::newRow("ctrl up") << sheet << int(Qt::Key_Up) << int(Qt::ControlModifier)
                                 << QPoint(20, 20) << QPoint(0, -1);
    }

    void TheKeysScrollMoveThePointerToggleAndClose() {
        QFETCH(int, window);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QPoint, scroll);
        QFETCH(QPoint, pointer);
        ToolOnView on(static_cast<chart::MapWindow>(window));
        // Starting away from the origin leaves room for a step to the left or up.
        on.view.SetScrollPixels({20, 20});
        on.pointer.position = {300, 300};
        QTest::keyClick(&on.view, static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(on.view.ScrollPixels(), scroll);
        QCOMPARE(on.pointer.position, QPoint(300, 300) + pointer);
    }

    // Where the platform keeps the pointer to itself, Ctrl+arrow does nothing, and still does
    // not scroll.
    void CtrlArrowWithAPointerThatCannotMoveDoesNothing() {
        ToolOnView on;
        on.pointer.movable = false;
        QTest::keyClick(&on.view, Qt::Key_Right, Qt::ControlModifier);
        // There is room to scroll to the right here, so a position still at zero shows that the
        // key was not taken as a plain arrow.
        QCOMPARE(on.view.ScrollPixels(), QPoint(0, 0));
        QVERIFY(on.pointer.moves.isEmpty());
    }

    void EnterTogglesAndEscapeAsksToClose() {
        ToolOnView on;
        QSignalSpy close(on.tool.get(), &chart::DrawingToolController::closeRequested);
        QTest::keyClick(&on.view, Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(on.tool->Tool().Active());
        QCOMPARE(on.tool->Tool().Mode(), chart::ToolMode::Fix);
        // The Enter of the number pad arrives with a modifier of its own, which must not keep it
        // from toggling.
        QTest::keyClick(&on.view, Qt::Key_Enter, Qt::KeypadModifier);
        QVERIFY(!on.tool->Tool().Active());
        QCOMPARE(close.count(), 0);
        // Escape only emits the request; closing is left to whoever listens.
        QTest::keyClick(&on.view, Qt::Key_Escape);
        QCOMPARE(close.count(), 1);
    }

    // A right click stores the clicked position as the mark, names the window in PopupSource
    // and opens the popup menu there.
    void ARightClickOpensThePopupWithTheMarkPosition_data() {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("source");
        QTest::newRow("chart") << static_cast<int>(chart::MapWindow::Chart) << "chart";
        QTest::newRow("tracksheet") << static_cast<int>(chart::MapWindow::Sheet) << "track";
    }

    void ARightClickOpensThePopupWithTheMarkPosition() {
        QFETCH(int, window);
        QFETCH(QString, source);
        const auto map = static_cast<chart::MapWindow>(window);
        ToolOnView on(map);
        QMenu popup;
        popup.addAction(QStringLiteral("&Position"));
        std::string popupSource;
        waypoints::WaypointStore waypoints;
        // Connects the tool's request to the mark, the source name and the menu, so the one right
        // click below must set all three.
        chart::ConnectMapPopup(*on.tool, popup, popupSource, waypoints, map);
        QSignalSpy asked(on.tool.get(), &chart::DrawingToolController::popupRequested);
        on.Move({130, 45});
        on.Click({130, 45}, Qt::RightButton);
        QCOMPARE(asked.count(), 1);
        // The second argument is in screen coordinates, as a popup menu needs, while the mark
        // comes from the position in the picture.
        QCOMPARE(asked.first().at(1).toPoint(), on.view.viewport()->mapToGlobal(QPoint(130, 45)));
        QCOMPARE(waypoints.Mark(), on.At({130, 45}));
        QCOMPARE(QString::fromStdString(popupSource), source);
        QTRY_VERIFY(popup.isVisible());
        popup.hide();
    }
};

// Creates the application object and runs the private slots as tests. The moc file has to be
// included after it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(DrawingToolControllerTest)
#include "drawing_tool_controller_test.moc"
