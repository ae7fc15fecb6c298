/*
 * These tests draw a recorded track in a real window and read the result back from the pixels of
 * the picture. A track built by a helper, or put into the main window's context, goes to the
 * window by reference, and the figure is then found by its foreground colour along one row or
 * column. Scripted dialogs collect the messages in place of message boxes. Where a modal dialog is
 * involved, its handler must be registered before the call that opens it, since that call returns
 * only after the handler has closed the dialog.
 */
#include <QApplication>
#include <QtTest>

#include "chart/widgets/track_trace_window.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/waypoints/widgets/modal_helper.h"
#include "track/track_store.h"
#include "ui/scripted_dialogs.h"
#include "ui/twips.h"

namespace {

// The window at 96 dots per inch: 100 twips of inset are 7 pixels, 50 twips of margin 3.
constexpr int kInset = 7;
// An inch has 1440 twips, so 100 * 96 / 1440 = 6.67 rounds to 7, and 50 * 96 / 1440 = 3.33 rounds
// to 3. At another screen resolution both numbers would differ.
constexpr int kMargin = 3;

track::Track TrackOf(std::initializer_list<nav::Position> positions) {
    track::Track track;
    for (nav::Position p : positions) {
        track.Append("", p);
    }
    return track;
}

// The colour comes from the picture's own palette, so the tests hold under any desktop theme.
QRgb Foreground(const chart::TracePicture& picture) {
    return picture.palette().color(QPalette::WindowText).rgb();
}

// The rows (or columns) of one column (row) of the picture that carry the figure.
QList<int> Marked(const chart::TracePicture& picture, bool column, int at) {
    // Only pixels of exactly the foreground colour count. The indices come out in ascending order,
    // so first() and last() are the two ends of the figure along that line.
    QList<int> marked;
    const QImage& image = picture.Image();
    const int length = column ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
        if (image.pixel(column ? at : i, column ? i : at) == Foreground(picture)) {
            marked.append(i);
        }
    }
    return marked;
}

}  // namespace

class TrackTraceWindowTest : public QObject {
    Q_OBJECT

  private:
    // The fixed size makes the expected geometry computable, and waiting for exposure lets the
    // first layout and drawing happen before a test looks at the image.
    void Show(chart::TrackTraceWindow& window) {
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

  private slots:
    void ThePictureIsInsetAndFollowsTheWindow() {
        const track::Track recorded = TrackOf({{50.0f, 1.0f}, {50.1f, 1.2f}});
        ui::ScriptedDialogs dialogs;
        chart::TrackTraceWindow window(recorded, dialogs);
        Show(window);
        QCOMPARE(window.windowTitle(), QStringLiteral("GPS-Show track trace"));
        QCOMPARE(window.Picture().objectName(), QStringLiteral("chart"));
        QCOMPARE(window.Picture().geometry(),
                 QRect(kInset, kInset, 400 - 2 * kInset, 300 - 2 * kInset));
        // The new size reaches the image through the event loop, hence the retrying comparison.
        // Width grows while height shrinks, so an image that follows just one direction fails.
        window.resize(500, 200);
        QTRY_COMPARE(window.Picture().Image().size(), QSize(500 - 2 * kInset, 200 - 2 * kInset));
    }

    // Due north, however short, fills the height less the margin at the left edge; due east
    // fills the width likewise along the top.
    void AStraightTrackFillsItsAxis_data() {
        QTest::addColumn<bool>("north");
        QTest::newRow("north") << true;
        QTest::newRow("east") << false;
    }

    void AStraightTrackFillsItsAxis() {
        QFETCH(bool, north);
        // The eastward track goes from 179.99 to -179.99, a step of 0.02 degrees over the date
        // line. Taken as a plain difference it would be 359.98 degrees westward, and the figure
        // would start from the wrong end.
        const track::Track recorded =
            north ? TrackOf({{10.0f, 5.0f}, {10.001f, 5.0f}})
                  : TrackOf({{-20.0f, 179.99f}, {-20.0f, -179.99f}});  // across 180°
        ui::ScriptedDialogs dialogs;
        chart::TrackTraceWindow window(recorded, dialogs);
        Show(window);
        const chart::TracePicture& picture = window.Picture();
        const int length = north ? picture.height() : picture.width();
        // The flag picks the line to scan: column 0 for the northward track, row 0 for the
        // eastward one. In a picture 286 pixels high the last marked row should be 285 - 3 = 282,
        // give or take one for rounding.
        const QList<int> marked = Marked(picture, north, 0);
        QVERIFY(!marked.isEmpty());
        QCOMPARE(marked.first(), 0);
        QVERIFY(qAbs(marked.last() - (length - 1 - kMargin)) <= 1);
        // Starting at 0, as many marks as the last index plus one means there is no gap in the
        // line.
        QCOMPARE(marked.size(), marked.last() + 1);
        // Nothing may appear five pixels in, so the line neither leans nor spreads.
        QVERIFY(Marked(picture, north, 5).isEmpty());
    }

    void OnePointClearsThePictureAndNoPointLeavesIt() {
        track::Track recorded = TrackOf({{50.0f, 1.0f}});
        ui::ScriptedDialogs dialogs;
        chart::TrackTraceWindow window(recorded, dialogs);
        Show(window);
        // Red stands for whatever was there before: it survives only if the drawing does not touch
        // the image.
        window.Picture().Image().fill(Qt::red);
        window.DrawFigure();
        const QRgb background = window.Picture().palette().color(QPalette::Window).rgb();
        QCOMPARE(window.Picture().Image().pixel(10, 10), background);
        QCOMPARE(Marked(window.Picture(), true, 0), QList<int>());

        // The window was given the track by reference and reads it at each drawing, so emptying it
        // here is enough to test the case without points.
        recorded.Clear();
        window.Picture().Image().fill(Qt::red);
        window.DrawFigure();
        QCOMPARE(window.Picture().Image().pixel(10, 10), qRgb(255, 0, 0));
    }

    // A point whose meridional parts fail is left out and reported once per drawing, however
    // many such points there are.
    void PolePointsAreReportedOncePerDrawing() {
        const track::Track recorded =
            TrackOf({{60.0f, 0.0f}, {90.0f, 0.0f}, {90.0f, 1.0f}, {60.5f, 0.0f}});
        ui::ScriptedDialogs dialogs;
        chart::TrackTraceWindow window(recorded, dialogs);
        Show(window);
        // Showing the window already draws once and reports the poles. That message has to arrive
        // and be cleared first, or it would be counted with the one from the explicit drawing
        // below.
        QTRY_VERIFY(!dialogs.MessageTexts().isEmpty());
        dialogs.Clear();
        window.DrawFigure();
        QTRY_COMPARE(dialogs.MessageTexts(), QStringList{"Wrong value in latitude detected"});
        QVERIFY(dialogs.Messages().front().beep);
        // The two points left, at 60 and 60.5 degrees on the same meridian, still make a northward
        // line in column 0.
        QVERIFY(!Marked(window.Picture(), true, 0).isEmpty());
    }

    void AClickOnTheFigureClosesIt() {
        const track::Track recorded = TrackOf({{50.0f, 1.0f}, {50.1f, 1.2f}});
        ui::ScriptedDialogs dialogs;
        bool shownModal = false;
        WhenDialogOpens(QStringLiteral("gpstshow"), [&shownModal](QDialog* dialog) {
            shownModal = dialog->isModal();
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("chart")), Qt::LeftButton,
                              {}, QPoint(20, 20));
        });
        // Returning from this call is itself the proof that the click closed the dialog. The flag
        // shows that the handler really ran and saw a modal window.
        chart::ShowTrackTrace(nullptr, recorded, dialogs);
        QVERIFY(shownModal);
    }

    // The three menu items show the recorded track; "&Mark/Goto" offers the right-clicked
    // position, not the vessel's.
    void TheMenuItemsOpenTheTraceAndTheMark_data() {
        QTest::addColumn<QString>("item");
        QTest::newRow("chart menu") << "ch_trace";
        QTest::newRow("tracksheet menu") << "t_trace";
        QTest::newRow("popup") << "p_tracktrace";
    }

    // Runs once per row of the data function. Two points are needed to get a line, and the western
    // one lies on the left edge, so column 0 must hold some of the figure.
    void TheMenuItemsOpenTheTraceAndTheMark() {
        QFETCH(QString, item);
        MainWindowHarness harness;
        harness.context.tracks.Recorded.Append("", {50.0f, 1.0f});
        harness.context.tracks.Recorded.Append("", {50.2f, 1.1f});
        int lines = 0;
        WhenDialogOpens(QStringLiteral("gpstshow"), [&lines](QDialog* dialog) {
            auto* picture = dialog->findChild<chart::TracePicture*>(QStringLiteral("chart"));
            lines = Marked(*picture, true, 0).size();
            dialog->accept();
        });
        harness.Trigger(item.toLatin1().constData());
        QVERIFY(lines > 0);
        harness.ShutDown();
    }

    void PopupMarkOffersTheClickedPosition() {
        MainWindowHarness harness;
        // The vessel and the mark are set far apart, so the text tells which was used: 52.5
        // degrees gives 52° 30.00', while the vessel's latitude would begin with 10.
        harness.context.settings.CurLat = 10.0f;
        harness.context.settings.CurLon = 20.0f;
        harness.context.waypoints.SetMark({52.5f, 4.25f});
        QString shown;
        WhenDialogOpens(QStringLiteral("gpsmark"), [&shown](QDialog* dialog) {
            shown = dialog->findChild<QLabel*>(QStringLiteral("position"))->text();
            dialog->reject();
        });
        harness.Trigger("p_mark");
        QVERIFY2(shown.startsWith(QString::fromUtf8("52° 30.00' N")), qPrintable(shown));
        harness.ShutDown();
    }
};

// Supplies main() with a QApplication. The .moc file included after it is needed because the
// Q_OBJECT class is defined in a .cpp file, and Qt Test finds the private slots through that
// meta-object code.
QTEST_MAIN(TrackTraceWindowTest)
#include "track_trace_window_test.moc"
