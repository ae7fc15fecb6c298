/*
 * Checks the picture view by driving it with synthetic mouse, wheel and key events and with direct
 * calls, then comparing what it shows, scrolls to and signals with values worked out beforehand.
 * Expected pictures are built apart from the view: Pattern gives the base, Mask draws a figure
 * plainly and XorInto combines the two, so a mistake in the view's drawing cannot slip into the
 * expectation. The tests share no state. Those that show a view call SetUp first, since it fixes
 * the picture, the viewport size and the twips on which their numbers rest.
 */
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include "tests/ui/widgets/mouse_events.h"
#include "ui/picture_view.h"
#include "ui/pointer_seam.h"

namespace {

// Exclusive-or with 128 flips the top bit of each channel, so a grey figure shifts every channel
// by 128 whatever lies below it, and a second pass gives the old pixel back.
const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);
// Yellow inverts red and green and leaves blue alone, while red inverts just the red channel.
// Neither can leave a pixel as it was, so a check that a covered pixel differs holds on any base.
const QColor kYellow(255, 255, 0);

// Every pixel differs from its neighbours, so a misplaced copy shows.
QImage Pattern(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel (10, 20), for example, is (10, 20, 170), as 3 * 10 + 7 * 20 = 170. The colours
            // repeat after 256 pixels both ways, so a scroll offset meant to reveal a misplaced
            // copy must not be a multiple of 256.
            image.setPixel(x, y, qRgb(x % 256, y % 256, (3 * x + 7 * y) % 256));
        }
    }
    return image;
}

QImage Grab(ui::PictureView& view) {
    // grab renders the viewport at once, without waiting for the event loop. Images of different
    // formats compare unequal, so the result is brought to the RGB32 that Pattern uses.
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The pixels a figure covers: drawn plainly, without exclusive-or, in white on black with the
// same pen.
QImage Mask(const ui::OverlayFigure& figure, QSize size) {
    QImage mask(size, QImage::Format_RGB32);
    // A painter does not smooth edges unless asked to, so the mask holds pure black and pure
    // white, and XorInto and Covers can test for exact white.
    mask.fill(Qt::black);
    QPainter painter(&mask);
    painter.setPen(QPen(Qt::white, figure.width, figure.style));
    // Read whatever the kind, so a figure needs at least one point. The circle and the arc take it
    // as their centre.
    const QPointF centre = figure.points.front();
    const QRectF square(centre.x() - figure.radius, centre.y() - figure.radius, 2 * figure.radius,
                        2 * figure.radius);
    switch (figure.kind) {
        case ui::OverlayFigure::Kind::Line:
        case ui::OverlayFigure::Kind::Polyline:
            painter.drawPolyline(figure.points);
            break;
        case ui::OverlayFigure::Kind::Circle:
            painter.drawEllipse(centre, figure.radius, figure.radius);
            break;
        case ui::OverlayFigure::Kind::Arc:
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock: a
            // start of 45 and a span of 270 become 720 and 4320.
            painter.drawArc(square, qRound(figure.startDegrees * 16),
                            qRound(figure.spanDegrees * 16));
            break;
        case ui::OverlayFigure::Kind::Rectangle:
            // The two points are opposite corners in any order. Corners (30, 20) and (5, 90) would
            // give a width of -25; normalized makes that the rectangle from (5, 20) to (30, 90).
            painter.drawRect(QRectF(figure.points[0], figure.points[1]).normalized());
            break;
    }
    return mask;
}

// The base with the figure's colour exclusive-or'ed into the pixels the mask covers.
QImage XorInto(QImage base, const QImage& mask, QColor colour) {
    // The base comes in by value and detaches on the first write, so the caller's image stays as
    // it was.
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            if (mask.pixel(x, y) == qRgb(255, 255, 255)) {
                // Both values carry an alpha of 0xFF, which the exclusive-or turns into 0, so it
                // is set again. Grey on 0xFF0A14AA gives 0x008A942A and then 0xFF8A942A.
                base.setPixel(x, y, (base.pixel(x, y) ^ colour.rgb()) | 0xFF000000);
            }
        }
    }
    return base;
}

// The areas of the paint events a widget gets, as the view asks for them.
class PaintRecorder : public QObject {
  public:
    // Qt calls the filter installed last first, so the recorder sees a paint event before the
    // scroll area's own filter on the viewport handles it.
    explicit PaintRecorder(QWidget* target) { target->installEventFilter(this); }
    // Grows with each paint event until a test empties it. It is in the watched widget's
    // coordinates.
    QRegion painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        // The base class returns false, so the event goes on to the widget and painting happens as
        // usual.
        return QObject::eventFilter(watched, event);
    }
};

// Whether `region` holds every pixel of the mask that lies in `visible`.
bool Covers(const QRegion& region, const QImage& mask, const QRect& visible) {
    // QRect's bottom and right are the last row and column inside it, 149 and 199 for 200 x 150,
    // hence the inclusive loops. The mask is read at viewport coordinates, which fits a view at
    // zoom 1 that is not scrolled. A region larger than the mask passes too.
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        for (int x = visible.left(); x <= visible.right(); ++x) {
            if (mask.pixel(x, y) == qRgb(255, 255, 255) && !region.contains(QPoint(x, y))) {
                return false;
            }
        }
    }
    return true;
}

void SendWheel(QWidget* target, QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
    // The angle is in eighths of a degree, 120 for a usual notch. The pixel delta is null, so the
    // view has to go by the angle. sendEvent delivers before it returns, which lets a test check
    // the result on its next line.
    QWheelEvent event(QPointF(at), target->mapToGlobal(QPointF(at)), QPoint(), angle, Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

}  // namespace

// QtTest runs the private slots in the order they are declared. SetUp is a plain method, so it is
// not taken for a test.
class PictureViewTest : public QObject {
    Q_OBJECT

  private:
    // A 400 x 300 picture in a 200 x 150 viewport at 96 dots per inch (15 twips a pixel).
    void SetUp(ui::PictureView& view, QSize picture = {400, 300}) {
        view.SetTwipMetrics({96.0, 96.0});
        view.SetPicture(Pattern(picture.width(), picture.height()));
        // Scroll bars and a frame would take pixels from the 200 x 150 window. The scroll ranges
        // the tests count on, 400 - 200 = 200 across and 300 - 150 = 150 down, need all of it as
        // viewport.
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setFrameShape(QFrame::NoFrame);
        view.resize(200, 150);
        view.show();
        // A failed check here leaves SetUp but not the test that called it, which goes on to its
        // own checks although it already counts as failed.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.VisibleSize(), QSize(200, 150));
    }

  private slots:
    // The base is painted while the ring is up, and the red line crosses the ring. A view that put
    // back saved pixels on removal would wipe the line at the crossings.
    void ARemovedFigureLeavesTheBaseAsDrawnSince() {
        ui::PictureView view;
        SetUp(view);
        const ui::OverlayFigure ring = ui::OverlayFigure::Circle({100, 70}, 40, kGrey);
        const ui::FigureId id = view.AddFigure(ring);
        QVERIFY(view.Composite() != view.Base());
        view.PaintOnBase([](QPainter& painter) {
            painter.setPen(QPen(kRed, 2));
            painter.drawLine(20, 70, 180, 70);
        });
        QImage expected = Pattern(400, 300);
        {
            // The inner block ends this painter before the image is compared.
            QPainter painter(&expected);
            painter.setPen(QPen(kRed, 2));
            painter.drawLine(20, 70, 180, 70);
        }
        QVERIFY(view.Composite() != expected);
        QVERIFY(view.RemoveFigure(id));
        // The id is spent after the first removal, so a second one reports false.
        QVERIFY(!view.RemoveFigure(id));
        QCOMPARE(view.Composite(), expected);
        QCOMPARE(Grab(view), expected.copy(0, 0, 200, 150));
    }

    void TheCompositeIsTheBaseWithEachFigureExclusiveOred() {
        ui::PictureView view;
        SetUp(view);
        // Black changes nothing when exclusive-or'ed in. The colour that counts is the yellow set
        // below.
        ui::OverlayFigure dashed = ui::OverlayFigure::Line({10, 10}, {190, 120}, Qt::black);
        dashed.style = Qt::DashLine;
        dashed.colour = kYellow;
        const QList<ui::OverlayFigure> figures{
            ui::OverlayFigure::Circle({100, 70}, 40, kGrey), dashed,
            ui::OverlayFigure::Rectangle({30, 20}, {5, 90}, kRed),
            ui::OverlayFigure::Polyline(QPolygonF{{0, 0}, {50, 140}, {120, 3}}, kGrey),
            ui::OverlayFigure::Arc({150, 100}, 30, 45, 270, kYellow)};
        for (const ui::OverlayFigure& figure : figures) {
            // Each figure gets a view of its own, since crossing figures cancel and one mask would
            // no longer account for the composite. The view is not shown, as the composite needs
            // no window.
            ui::PictureView single;
            single.SetPicture(Pattern(400, 300));
            single.AddFigure(figure);
            const QImage mask = Mask(figure, {400, 300});
            QVERIFY(mask != QImage(Pattern(400, 300)));
            QCOMPARE(single.Composite(), XorInto(Pattern(400, 300), mask, figure.colour));
        }
    }

    void FiguresCrossingCancelWhereBothLie() {
        ui::PictureView view;
        SetUp(view);
        view.AddFigure(ui::OverlayFigure::Line({0, 50}, {199, 50}, kGrey));
        view.AddFigure(ui::OverlayFigure::Line({100, 0}, {100, 149}, kGrey));
        const QImage composite = view.Composite();
        // Both lines cover (100, 50), so its red goes from 100 to 228 and back to 100. Its
        // neighbour (101, 50) lies on the horizontal line alone and stays changed.
        QCOMPARE(composite.pixel(100, 50), Pattern(400, 300).pixel(100, 50));
        QVERIFY(composite.pixel(101, 50) != Pattern(400, 300).pixel(101, 50));
    }

    void ReplacingAFigureMovesIt() {
        ui::PictureView view;
        SetUp(view);
        const ui::FigureId band =
            view.AddFigure(ui::OverlayFigure::Rectangle({10, 10}, {60, 40}, kYellow));
        // The new figure takes over the id of the old one, so the count stays at 1.
        QVERIFY(
            view.ReplaceFigure(band, ui::OverlayFigure::Rectangle({100, 90}, {150, 120}, kYellow)));
        QCOMPARE(view.FigureCount(), 1);
        // (10, 10) is a corner of the old rectangle and has to show the picture again, while (100,
        // 90) is a corner of the new one.
        QCOMPARE(Grab(view).pixel(10, 10), Pattern(400, 300).pixel(10, 10));
        QVERIFY(Grab(view).pixel(100, 90) != Pattern(400, 300).pixel(100, 90));
    }

    // The screen shows a figure once it is added, no longer where it was once it is moved or
    // removed, and with the whole width of its pen.
    void RepaintsWhereAFigureIsAndWas() {
        ui::PictureView view;
        SetUp(view);
        PaintRecorder recorder(view.viewport());
        // Lets the paint events left over from showing the window arrive first, so they do not
        // count for the figure.
        QTest::qWait(20);
        const QRect visible(0, 0, 200, 150);
        ui::OverlayFigure first = ui::OverlayFigure::Rectangle({20, 20}, {60, 50}, kYellow);
        // A pen 9 wide reaches about 4 pixels past the outline on each side, so the rectangle from
        // 20 to 60 covers about 16 to 64. Updating just the outline's bounds would fail Covers.
        first.width = 9;
        ui::OverlayFigure moved = ui::OverlayFigure::Circle({140, 100}, 30, kYellow);
        moved.width = 9;

        recorder.painted = {};
        const ui::FigureId id = view.AddFigure(first);
        // The repaint comes through the event loop some time after the call, so the test waits for
        // it, for two seconds at most.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), 2000);
        QVERIFY(Covers(recorder.painted, Mask(first, {400, 300}), visible));
        // Far from the rectangle, so repainting the whole viewport for one figure fails here.
        QVERIFY(!recorder.painted.contains(QPoint(190, 10)));

        recorder.painted = {};
        QVERIFY(view.ReplaceFigure(id, moved));
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), 2000);
        // The area left behind has to be repainted as well as the new one, or the old rectangle
        // would stay on the screen.
        QVERIFY(Covers(recorder.painted, Mask(first, {400, 300}), visible));
        QVERIFY(Covers(recorder.painted, Mask(moved, {400, 300}), visible));

        recorder.painted = {};
        QVERIFY(view.RemoveFigure(id));
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.painted.isEmpty(), 2000);
        QVERIFY(Covers(recorder.painted, Mask(moved, {400, 300}), visible));
    }

    void PaintsTheExposedPartAtEachScrollPosition() {
        ui::PictureView view;
        SetUp(view, {32767, 180});
        // Spans 32670 to 32730 across, so it is in sight at the last scroll position, where its
        // centre falls at viewport (133, 60).
        view.AddFigure(ui::OverlayFigure::Circle({32700, 90}, 30, kGrey));
        const QImage composite = view.Composite();
        // The start, a small odd offset and the far corner: 32767 - 200 = 32567 across and 180 -
        // 150 = 30 down are the largest positions.
        for (const QPoint scroll : {QPoint(0, 0), QPoint(7, 3), QPoint(32767 - 200, 30)}) {
            view.SetScrollPixels(scroll);
            QCOMPARE(view.ScrollPixels(), scroll);
            QCOMPARE(Grab(view), composite.copy(QRect(scroll, QSize(200, 150))));
        }
        // Positions past the end are held at the largest one instead of being refused.
        view.SetScrollPixels({40000, 40000});
        QCOMPARE(view.ScrollPixels(), QPoint(32767 - 200, 30));
    }

    void ALabelOverTheViewportStaysWhenScrolling() {
        ui::PictureView view;
        SetUp(view);
        QLabel position(QStringLiteral("52 14.33' N"), view.viewport());
        position.move(10, 10);
        position.show();
        // Scrolling the viewport's contents with QWidget::scroll would carry child widgets along
        // and put the label at (-50, -35).
        view.SetScrollPixels({60, 45});
        QCOMPARE(position.pos(), QPoint(10, 10));
    }

    void TheAreaBesideASmallPictureIsBlank() {
        ui::PictureView view;
        SetUp(view, {50, 40});
        const QImage shown = Grab(view);
        // The picture sits in the top left corner at its own size, neither centred nor stretched.
        // (120, 100) lies well outside its 50 x 40 pixels.
        QCOMPARE(shown.copy(0, 0, 50, 40), Pattern(50, 40));
        QCOMPARE(shown.pixel(120, 100), view.palette().color(QPalette::Window).rgb());
    }

    void ANullPictureIsOneWhitePixel() {
        ui::PictureView view;
        SetUp(view);
        view.SetPicture(QImage());
        // A null image is 0 x 0, yet the view stays usable: points can be converted, and zooming
        // to 3 gives 3 x 3.
        QCOMPARE(view.ShownSize(), QSize(1, 1));
        QCOMPARE(view.Base().pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(view.PointAt(QPointF(0, 0)).original, QPointF(0, 0));
        QVERIFY(view.SetZoom(3.0));
        QCOMPARE(view.ShownSize(), QSize(3, 3));
    }

    void ScrollsInPixelsAndTwips() {
        ui::PictureView view;
        SetUp(view);
        // At 15 twips a pixel, 150 and 300 twips are 10 and 20 pixels.
        view.SetScrollTwips({150, 300});
        QCOMPARE(view.ScrollPixels(), QPoint(10, 20));
        QCOMPARE(view.ScrollTwips(), QPointF(150, 300));
        QCOMPARE(view.horizontalScrollBar()->objectName(), QStringLiteral("HScroll1"));
        // 100 / 15 is 6.67, which rounds to 7 pixels.
        QCOMPARE(view.verticalScrollBar()->singleStep(), 7);  // 100 twips
    }

    void ReportsMouseButtonsOnThePicture() {
        ui::PictureView view;
        SetUp(view);
        QVERIFY(view.SetZoom(2.0));
        view.SetScrollPixels({30, 40});
        QSignalSpy pressed(&view, &ui::PictureView::pressed);
        QSignalSpy released(&view, &ui::PictureView::released);
        QSignalSpy moved(&view, &ui::PictureView::moved);
        QWidget* port = view.viewport();
        SendMouse(port, QEvent::MouseButtonPress, {10, 20}, Qt::RightButton, Qt::RightButton,
                  Qt::ShiftModifier);
        QCOMPARE(pressed.count(), 1);
        const auto at = pressed[0][0].value<ui::PicturePoint>();
        // Viewport (10, 20) plus the scroll of (30, 40) is (40, 60) as shown, and halving for the
        // zoom gives (20, 30) in the original. The twips follow the shown point: 40 * 15 = 600 and
        // 60 * 15 = 900.
        QCOMPARE(at.shown, QPointF(40, 60));
        QCOMPARE(at.original, QPointF(20, 30));
        QCOMPARE(at.twips, QPointF(600, 900));
        QCOMPARE(pressed[0][1].value<Qt::MouseButton>(), Qt::RightButton);
        QCOMPARE(pressed[0][2].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
        // A move names no button of its own; the right one is passed as still held. On release it
        // is the other way round.
        SendMouse(port, QEvent::MouseMove, {12, 22}, Qt::NoButton, Qt::RightButton);
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved[0][0].value<ui::PicturePoint>().shown, QPointF(42, 62));
        SendMouse(port, QEvent::MouseButtonRelease, {12, 22}, Qt::RightButton, Qt::NoButton);
        QCOMPARE(released.count(), 1);
        QCOMPARE(released[0][1].value<Qt::MouseButton>(), Qt::RightButton);
    }

    void IgnoresPressesBesideThePicture() {
        ui::PictureView view;
        SetUp(view, {50, 40});
        QSignalSpy pressed(&view, &ui::PictureView::pressed);
        QSignalSpy released(&view, &ui::PictureView::released);
        QSignalSpy moved(&view, &ui::PictureView::moved);
        // Beside it, and exactly at its width and at its height: the picture's pixels are
        // 0 to 49 and 0 to 39.
        for (const QPoint at : {QPoint(60, 20), QPoint(50, 20), QPoint(20, 40)}) {
            SendMouse(view.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton,
                      Qt::LeftButton);
            SendMouse(view.viewport(), QEvent::MouseMove, at + QPoint(10, 0), Qt::NoButton,
                      Qt::LeftButton);
            // This release lies on the picture, but its press did not, and the view reports a
            // release only after a press it took.
            SendMouse(view.viewport(), QEvent::MouseButtonRelease, {10, 20}, Qt::LeftButton,
                      Qt::NoButton);
        }
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(released.count(), 0);
    }

    void ADoubleClickIsReportedOnce() {
        ui::PictureView view;
        SetUp(view);
        QSignalSpy pressed(&view, &ui::PictureView::pressed);
        QSignalSpy doubled(&view, &ui::PictureView::doubleClicked);
        QSignalSpy released(&view, &ui::PictureView::released);
        // The order a platform delivers a double click in.
        QWidget* port = view.viewport();
        const auto shift = Qt::ShiftModifier;
        SendMouse(port, QEvent::MouseButtonPress, {50, 60}, Qt::LeftButton, Qt::LeftButton, shift);
        SendMouse(port, QEvent::MouseButtonRelease, {50, 60}, Qt::LeftButton, {}, shift);
        SendMouse(port, QEvent::MouseButtonDblClick, {50, 60}, Qt::LeftButton, Qt::LeftButton,
                  shift);
        SendMouse(port, QEvent::MouseButtonRelease, {50, 60}, Qt::LeftButton, {}, shift);
        QCOMPARE(doubled.count(), 1);
        QCOMPARE(doubled[0][0].value<ui::PicturePoint>().shown, QPointF(50, 60));
        QCOMPARE(doubled[0][2].value<Qt::KeyboardModifiers>(), Qt::ShiftModifier);
        // Qt sends the second press as a double-click event, so there is one press but two
        // releases. A handler that counts on pairs has to allow for that.
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 2);
    }

    void TheWheelScrollsAndShiftWheelScrollsSideways() {
        ui::PictureView view;
        SetUp(view);
        // One notch moves 20 pixels for each line the system scrolls, so 3 lines make 60. The
        // expected positions hold while a notch stays within the vertical range of 150.
        const int notch = 20 * QApplication::wheelScrollLines();
        SendWheel(view.viewport(), {50, 50}, {0, -120});
        QCOMPARE(view.ScrollPixels(), QPoint(0, notch));
        // Shift sends the same vertical delta sideways, and y stays where it was.
        SendWheel(view.viewport(), {50, 50}, {0, -120}, Qt::ShiftModifier);
        QCOMPARE(view.ScrollPixels(), QPoint(notch, notch));
        SendWheel(view.viewport(), {50, 50}, {0, 120});
        QCOMPARE(view.ScrollPixels(), QPoint(notch, 0));
    }

    void CtrlWheelAsksForWholeZoomStepsAboutThePointer() {
        ui::PictureView view;
        SetUp(view);
        view.SetScrollPixels({100, 50});
        QSignalSpy steps(&view, &ui::PictureView::zoomStepRequested);
        SendWheel(view.viewport(), {30, 40}, {0, 120}, Qt::ControlModifier);
        // Two half notches add up to one step of -1 and the first of them signals nothing, while
        // -360 arrives as a single step of -3. That makes three signals from four events.
        SendWheel(view.viewport(), {30, 40}, {0, -60}, Qt::ControlModifier);
        SendWheel(view.viewport(), {30, 40}, {0, -60}, Qt::ControlModifier);
        SendWheel(view.viewport(), {30, 40}, {0, -360}, Qt::ControlModifier);
        QCOMPARE(steps.count(), 3);
        QCOMPARE(steps[0][0].toInt(), 1);
        // Viewport (30, 40) plus the scroll of (100, 50), at zoom 1.
        QCOMPARE(steps[0][1].value<ui::PicturePoint>().original, QPointF(130, 90));
        QCOMPARE(steps[0][2].toPoint(), QPoint(30, 40));
        QCOMPARE(steps[1][0].toInt(), -1);
        QCOMPARE(steps[2][0].toInt(), -3);
        // The view just asks for the zoom: until its owner acts on the signal, neither zoom nor
        // scroll changes.
        QCOMPARE(view.ScrollPixels(), QPoint(100, 50));
        QCOMPARE(view.Zoom(), 1.0);
    }

    void MiddleDraggingPans() {
        ui::PictureView view;
        SetUp(view);
        view.SetScrollPixels({100, 100});
        QSignalSpy pressed(&view, &ui::PictureView::pressed);
        QSignalSpy released(&view, &ui::PictureView::released);
        QWidget* port = view.viewport();
        SendMouse(port, QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
        SendMouse(port, QEvent::MouseMove, {130, 80}, Qt::NoButton, Qt::MiddleButton);
        // The picture follows the pointer, so the scroll goes the opposite way: 30 right and 20 up
        // from the press give 100 - 30 = 70 and 100 + 20 = 120.
        QCOMPARE(view.ScrollPixels(), QPoint(70, 120));
        SendMouse(port, QEvent::MouseMove, {90, 110}, Qt::NoButton, Qt::MiddleButton);
        QCOMPARE(view.ScrollPixels(), QPoint(110, 90));
        SendMouse(port, QEvent::MouseButtonRelease, {90, 110}, Qt::MiddleButton, Qt::NoButton);
        // With the button up, a move no longer pans. Panning is not reported as a press or release
        // either.
        SendMouse(port, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
        QCOMPARE(view.ScrollPixels(), QPoint(110, 90));
        QCOMPARE(pressed.count(), 0);
        QCOMPARE(released.count(), 0);
    }

    void ZoomingAboutAPointKeepsItUnderThePointer() {
        ui::PictureView view;
        SetUp(view);
        view.AddFigure(ui::OverlayFigure::Circle({100, 70}, 40, kGrey));
        QVERIFY(view.ZoomAbout(2.0, {150, 100}, {60, 50}));
        QCOMPARE(view.ShownSize(), QSize(800, 600));
        // The original point goes to 150 * 2 = 300 and 100 * 2 = 200, and taking off the pointer's
        // (60, 50) leaves (240, 150).
        QCOMPARE(view.ScrollPixels(), QPoint(240, 150));
        QCOMPARE(view.PointAt(QPointF(60, 50)).original, QPointF(150, 100));
        // A change of zoom drops the figures, so the owner has to add them again for the new size.
        QCOMPARE(view.FigureCount(), 0);
        QVERIFY(view.ZoomAbout(0.5, {150, 100}, {60, 50}));
        QCOMPARE(view.ShownSize(), QSize(200, 150));
        // The picture now just fills the viewport, so the wanted x of 75 - 60 = 15 is held at 0.
        QCOMPARE(view.ScrollPixels(), QPoint(0, 0));

        // Narrow and tall: the width rounds to another factor than the height does, and the
        // spot stays put in y by the height's.
        ui::PictureView tall;
        SetUp(tall, {333, 3000});
        QVERIFY(tall.ZoomAbout(1.5, {100, 2000}, {60, 50}));
        QCOMPARE(tall.ShownSize(), QSize(500, 4500));
        // 333 * 1.5 = 499.5 rounds to 500. By the height's factor y is 2000 * 1.5 - 50 = 2950; the
        // width's 500 / 333 would give 2953.
        QCOMPARE(tall.ScrollPixels(), QPoint(qRound(100 * 500 / 333.0 - 60), 2950));
    }

    void ActualSizeSharesThePictureAndAZoomBackReusesItsCopy() {
        ui::PictureView view;
        SetUp(view);
        QVERIFY(view.SetZoomPercent(100));
        // Equal addresses mean the two images share their pixels, so no copy is made at 100
        // percent. constBits is used because bits would detach the image and force one.
        QCOMPARE(view.Base().constBits(), view.Original().constBits());
        QVERIFY(view.SetZoomPercent(150));
        const uchar* scaled = view.Base().constBits();
        QCOMPARE(view.ShownSize(), QSize(600, 450));
        QVERIFY(view.SetZoomPercent(100));
        QVERIFY(view.SetZoomPercent(150));
        QCOMPARE(view.Base().constBits(), scaled);
    }

    void AZoomBeyondTheLimitsChangesNothing() {
        ui::PictureView view;
        SetUp(view);
        view.SetLimits({1000, std::int64_t{1} << 30});
        QVERIFY(view.SetZoom(2.5));
        // 400 * 2.5 is exactly 1000 and fits, while 400 * 2.51 = 1004 does not. A refused zoom,
        // zero and negative ones included, leaves zoom and size alone.
        QVERIFY(!view.ZoomFits(2.51));
        QVERIFY(!view.SetZoom(3.0));
        QVERIFY(!view.SetZoom(0.0));
        QVERIFY(!view.SetZoom(-1.0));
        QCOMPARE(view.Zoom(), 2.5);
        QCOMPARE(view.ShownSize(), QSize(1000, 750));
    }

    void RestoringTheBaseTakesOffWhatWasDrawn() {
        ui::PictureView view;
        SetUp(view);
        QVERIFY(view.SetZoomPercent(50));
        // Shares pixels with the base until the base is painted on, which detaches the two and
        // leaves this copy unpainted.
        const QImage clean = view.Base();
        view.PaintOnBase([](QPainter& painter) { painter.fillRect(0, 0, 30, 30, kRed); });
        QVERIFY(view.Base() != clean);
        view.RestoreBase();
        QCOMPARE(view.Base(), clean);
        QCOMPARE(Grab(view).copy(0, 0, 200, 150), clean);
    }

    void EnsuresAPointLiesATenthInsideTheEdges() {
        ui::PictureView view;
        SetUp(view);
        QVERIFY(!view.EnsureVisible({100, 75}));
        // A tenth of the viewport is 20 across and 15 down. x must not pass 180, so the view
        // scrolls by 195 - 180 = 15; y would want -5 and is held at 0.
        QVERIFY(view.EnsureVisible({195, 10}));
        QCOMPARE(view.ScrollPixels(), QPoint(15, 0));
        QVERIFY(view.EnsureVisible({30, 290}));
        // x lies at 30 - 15 = 15, short of the 20 margin, so the scroll goes back to 30 - 20 = 10.
        // y wants 290 - 135 = 155 and is held at 150.
        QCOMPARE(view.ScrollPixels(), QPoint(10, 150));
        // The point still lies inside the bottom margin, but the view cannot scroll further. The
        // result tells whether it moved.
        QVERIFY(!view.EnsureVisible({30, 290}));
    }

    void KeysAreReportedAndDoNotScroll() {
        ui::PictureView view;
        SetUp(view);
        QSignalSpy keys(&view, &ui::PictureView::keyPressed);
        QSignalSpy releases(&view, &ui::PictureView::keyReleased);
        QTest::keyClick(&view, Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(&view, Qt::Key_Down);
        // The Ctrl key itself comes first.
        QCOMPARE(keys.count(), 3);
        QCOMPARE(keys[1][0].toInt(), int(Qt::Key_Right));
        QCOMPARE(keys[1][1].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
        QCOMPARE(keys[2][0].toInt(), int(Qt::Key_Down));
        QCOMPARE(releases.count(), 3);
        // A scroll area scrolls on the arrow keys by default, so the view has to keep them from
        // its base class.
        QCOMPARE(view.ScrollPixels(), QPoint(0, 0));
    }

    void ThePointerSeamMovesByPixels() {
        ui::FakePointer fake;
        fake.position = {300, 200};
        QVERIFY(ui::MovePointerBy(fake, {1, 0}));
        // Screen y grows downwards, so -1 moves the pointer up.
        QVERIFY(ui::MovePointerBy(fake, {0, -1}));
        QCOMPARE(fake.moves, (QList<QPoint>{{301, 200}, {301, 199}}));
        // When the pointer cannot be moved, the call reports false and the position stays at the
        // last successful move.
        fake.movable = false;
        QVERIFY(!ui::MovePointerBy(fake, {1, 0}));
        QCOMPARE(fake.Position(), QPoint(301, 199));

        // This part moves the real pointer and reads it back, so it needs a platform that lets a
        // program do both.
        ui::ScreenPointer screen;
        QVERIFY(screen.MoveTo({40, 30}));
        QCOMPARE(screen.Position(), QPoint(40, 30));
    }
};

// The class is declared in a source file, so the moc output with its slot table has to be included
// after it.
QTEST_MAIN(PictureViewTest)
#include "picture_view_test.moc"
