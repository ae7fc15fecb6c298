/*
 * Drives the calibration window as a user would and checks the labels, boxes, dialogs and chart
 * file that come out of it. A test opens the window on a shared chart record and waypoint store,
 * queues the answers the scripted dialogs are to give, presses buttons, and then reads the
 * widgets, the dialog log or the written file. Queueing comes first because a button press runs
 * its dialogs before it returns. Dialogs, record and store are fresh for a test, while the
 * temporary directory lasts for the whole run, so file names in it are shared between tests.
 */
#include "chart/widgets/calibration_window.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "chart/chart_record.h"
#include "tests/chart/picture_formats_fixtures.h"
#include "tests/nav/widgets/window_controls.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/picture_view.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_store.h"

using chart::CalibrationWindow;

namespace {

// The "../.." stays in the string unresolved. Paths reported by the window are compared with this
// same spelling, so the window has to hand back a path as it was chosen and not in a tidied form.
const QString kSamples = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/");
const QString kLinearPicture = kSamples + "chartB-linear.png";

// This order is also the order of the texts in Type, in Group and in the two box lists below. The
// group number is appended to the name, so index 0 of group 2 is the box latd2.
const char* const kBoxNames[] = {"latd", "latm", "latns", "lond", "lonm", "lonwe"};

// The linear sample chart: 52°40'N 4°20'E at pixel 160, 150, 40 pixels a minute.
const QPoint kReferencePixel{160, 150};
// Twenty minutes east of the reference at 40 pixels a minute is 800 pixels, 160 + 800 = 960; ten
// minutes south is 400 pixels, 150 + 400 = 550.
const QPoint kSecondPixel{960, 550};  // 52°30'N 4°40'E
const QStringList kReferenceBoxes{"52", "40", "N", "4", "20", "E"};
const QStringList kSecondBoxes{"52", "30", "N", "4", "40", "E"};

}  // namespace

class CalibrationWindowTest : public QObject {
    Q_OBJECT

  private:
    // The window is built on a reference to this object, so the window has to be gone before init
    // puts a new one in its place.
    std::unique_ptr<ui::ScriptedDialogs> dialogs;
    chart::CurrentChart current;
    waypoints::WaypointStore store;
    // Turns null once the window has deleted itself after closing. Tests wait for that, and
    // deleting a null pointer in cleanup does nothing.
    QPointer<CalibrationWindow> window;
    QTemporaryDir dir;

    // Waypoints or a current chart that the window must find at opening have to be set before this
    // call. A failed check in here ends Open, not the test that called it.
    void Open() {
        window = new CalibrationWindow({current, store}, *dialogs);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    ui::PictureView* View() { return Control<ui::PictureView>(window, "pic1"); }
    QString Label(const char* name) { return Control<QLabel>(window, name)->text(); }
    QLineEdit* Box(const QByteArray& name) { return Control<QLineEdit>(window, name.constData()); }
    // The click runs the connected slots before it returns, so a file, cancel or answer that they
    // will ask for must already be queued.
    void Click(const char* name) { Control<QPushButton>(window, name)->click(); }
    // Checking a radio button from code emits toggled but not clicked, and it unchecks the other
    // buttons of its exclusive group.
    void Choose(const char* option) { Control<QRadioButton>(window, option)->setChecked(true); }

    // Expects six texts in the order of kBoxNames; a shorter list would be read past its end.
    void Type(int group, const QStringList& texts) {
        for (int i = 0; i < 6; ++i) {
            Box(QByteArray(kBoxNames[i]) + QByteArray::number(group))->setText(texts[i]);
        }
    }
    QStringList Group(int group) {
        QStringList texts;
        for (const char* name : kBoxNames) {
            texts << Box(QByteArray(name) + QByteArray::number(group))->text();
        }
        return texts;
    }

    // The path is queued before the click because the click opens the dialog at once. The load may
    // still be refused, so callers check the result themselves.
    void LoadPicture(const QString& path) {
        dialogs->QueueFile(path);
        Click("load");
    }

    // A click on a pixel of the picture, scrolled into view first.
    void ClickPixel(QPoint pixel) {
        ui::PictureView* view = View();
        view->SetScrollPixels(pixel - QPoint(20, 20));
        // The scroll position is read back instead of assumed, since the view may stop short of
        // what was asked near an edge. For pixel 160, 150 a granted scroll of 140, 130 puts the
        // click at 20, 20 in the viewport.
        const QPoint at = pixel - view->ScrollPixels();
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    // The labels show twips while the tests think in pixels, so expected values are converted with
    // the view's own metrics and hold on a screen of another resolution.
    double TwipsX(int pixels) { return pixels * View()->Metrics().TwipsPerPixelX(); }
    double TwipsY(int pixels) { return pixels * View()->Metrics().TwipsPerPixelY(); }

    // Everything Save Chart needs for the linear sample chart, marked on its two points.
    void FillLinearSample() {
        // Loading has to come first because it empties marks and boxes. The first click then marks
        // position 1, as long as pos1 is still chosen from opening, and pos2 must be chosen before
        // the second click or it would move the first mark.
        LoadPicture(kLinearPicture);
        ClickPixel(kReferencePixel);
        Choose("pos2");
        ClickPixel(kSecondPixel);
        Type(1, kReferenceBoxes);
        Type(2, kSecondBoxes);
        // The window opens with Mercator chosen. Left that way, these marks would raise the
        // question about an inconsistent chart.
        Choose("linear");
        Box("desc")->setText(QStringLiteral("IJmuiden - Egmond"));
    }

  private slots:
    void init() {
        dialogs = std::make_unique<ui::ScriptedDialogs>();
        current = {};
        // No window is open at this point, so the store can be replaced as a whole without a list
        // still following the old one.
        store = waypoints::WaypointStore();
        QVERIFY(dir.isValid());
    }
    void cleanup() {
        QVERIFY_DIALOGS_SPENT(dialogs);
        // Removes a window that the test left open. It must happen here, while the dialogs, record
        // and store it was built on are still the ones of this test.
        delete window;
    }

    void OpensWithTheFirstPositionAndMercatorChosen() {
        Open();
        QCOMPARE(window->objectName(), QString("gpscalib"));
        QCOMPARE(window->windowTitle(), QString("GPS-calibrate"));
        QCOMPARE(Control<QPushButton>(window, "load")->text(), QString("&Load Bitmap"));
        QCOMPARE(Control<QPushButton>(window, "save")->text(), QString("&Save Chart"));
        QCOMPARE(Control<QRadioButton>(window, "pos1")->text(), QString("First position"));
        QCOMPARE(Control<QRadioButton>(window, "pos2")->text(), QString("Second position"));
        QVERIFY(Control<QRadioButton>(window, "pos1")->isChecked());
        QVERIFY(Control<QRadioButton>(window, "mercator")->isChecked());
        QCOMPARE(Control<QRadioButton>(window, "linear")->text(), QString("Linear"));
        QCOMPARE(Control<QRadioButton>(window, "mercator")->text(), QString("Mercator"));
        // Radio buttons exclude one another within a parent. The projection pair sits in its own
        // frame, which is how pos1 and mercator can be checked at the same time.
        auto* frame = qobject_cast<QGroupBox*>(Control<QRadioButton>(window, "linear")->parent());
        QVERIFY(frame != nullptr);
        QCOMPARE(frame->title(), QString("Projection"));
        // The results of these three lookups are dropped: what is tested is that controls with
        // these names and types can be found.
        Control<QScrollBar>(window, "HScroll1");
        Control<QScrollBar>(window, "VScroll1");
        Control<QWidget>(window, "chart");
        for (const char* name : {"x1", "y1", "x2", "y2"}) {
            QCOMPARE(Label(name), QString());
        }
    }

    void WaypointListsFollowTheStore() {
        store.Append(waypoints::MakeWaypoint("IJMUIDEN", {52.4636f, -4.555f}));
        Open();
        auto* wplist1 = Control<QComboBox>(window, "wplist1");
        auto* wplist2 = Control<QComboBox>(window, "wplist2");
        QCOMPARE(wplist1->count(), 1);
        QCOMPARE(wplist1->currentIndex(), -1);
        // Appended after opening, to show that the lists follow the store and are not just filled
        // once.
        store.Append(waypoints::MakeWaypoint("EGMOND", {-52.6167f, 4.55f}));
        QCOMPARE(wplist2->count(), 2);
        QCOMPARE(wplist2->itemText(1).trimmed(), QString("EGMOND"));

        wplist2->setCurrentIndex(1);
        // Setting the index from code does not emit activated, the signal of a user's choice, so
        // it is sent by hand.
        emit wplist2->activated(1);
        // The sign becomes the letter and the fraction becomes minutes: -52.6167 gives 52, 0.6167
        // * 60 = 37.00 and S.
        QCOMPARE(Group(2), (QStringList{"52", "37.00", "S", "4", "33.00", "E"}));
        wplist1->setCurrentIndex(0);
        emit wplist1->activated(0);
        // 52.4636 gives 0.4636 * 60 = 27.816, shown as 27.82, and -4.555 gives 33.30 with W.
        QCOMPARE(Group(1), (QStringList{"52", "27.82", "N", "4", "33.30", "W"}));
    }

    void AClickWithoutAPictureSaysSo() {
        Open();
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
        QCOMPARE(dialogs->MessageTexts(), QStringList{"No chard loaded"});
        QVERIFY(dialogs->Messages().front().beep);
        QCOMPARE(Label("x1"), QString());
    }

    void ClicksMarkTheChosenPositionInTwips() {
        Open();
        LoadPicture(kLinearPicture);
        const ui::FileDialogCall& call = dialogs->FileDialogs().front();
        QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
        // Just the start of the filter is fixed, so more patterns may follow it.
        QVERIFY(call.request.filter.startsWith("Bitmaps|*.BMP;*.WMF;*.DIB;*.RLE"));
        QCOMPARE(call.request.defaultExtension, QString("BMP"));
        QCOMPARE(window->PicturePath(), kLinearPicture);
        QCOMPARE(View()->Original().size(), QSize(1200, 900));

        ClickPixel(kReferencePixel);
        QCOMPARE(Label("x1").toDouble(), TwipsX(kReferencePixel.x()));
        QCOMPARE(Label("y1").toDouble(), TwipsY(kReferencePixel.y()));
        QCOMPARE(Label("x2"), QString());
        QCOMPARE(View()->FigureCount(), 2);  // the first mark's cross

        Choose("pos2");
        QVERIFY(!Control<QRadioButton>(window, "pos1")->isChecked());
        ClickPixel(kSecondPixel);
        QCOMPARE(Label("x2").toDouble(), TwipsX(kSecondPixel.x()));
        QCOMPARE(Label("y2").toDouble(), TwipsY(kSecondPixel.y()));
        QCOMPARE(Label("x1").toDouble(), TwipsX(kReferencePixel.x()));
        // Two figures for a cross, so both marks are still drawn: choosing the second position
        // keeps the first mark and its labels.
        QCOMPARE(View()->FigureCount(), 4);
        QVERIFY(dialogs->Messages().empty());
    }

    void LoadingAPictureEmptiesTheEntries() {
        store.Append(waypoints::MakeWaypoint("IJMUIDEN", {52.4636f, 4.555f}));
        Open();
        FillLinearSample();
        // Chosen without the activated signal, so there is a selection for the load to undo while
        // the typed boxes stay as they were.
        Control<QComboBox>(window, "wplist1")->setCurrentIndex(0);
        LoadPicture(kSamples + "chartA-mercator.png");
        for (const char* name : {"x1", "y1", "x2", "y2"}) {
            QCOMPARE(Label(name), QString());
        }
        QCOMPARE(Group(1), QStringList(6, QString()));
        QCOMPARE(Group(2), QStringList(6, QString()));
        QCOMPARE(Box("desc")->text(), QString());
        QCOMPARE(Control<QComboBox>(window, "wplist1")->currentIndex(), -1);
        QCOMPARE(View()->FigureCount(), 0);
        QCOMPARE(View()->ScrollPixels(), QPoint(0, 0));
        QCOMPARE(window->PicturePath(), kSamples + "chartA-mercator.png");
    }

    // The picture path is taken only with a picture read from it, so Save Chart never writes a
    // chart whose picture cannot be shown.
    void APictureThatCannotBeReadLeavesTheWindowAsItWas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::newRow("no picture") << QByteArray("no picture at all") << "Wrong file format";
        // A well-formed bitmap that is refused for its width alone. A height of 2 keeps the file
        // small.
        chart_test::DibPicture huge;
        huge.width = 40000;
        huge.height = 2;
        const chart_test::ByteVector bmp = chart_test::Bmp(huge);
        // This constructor copies the bytes, which matters because the vector is gone by the time
        // the row is used.
        QTest::newRow("too large") << QByteArray(reinterpret_cast<const char*>(bmp.data()),
                                                 static_cast<qsizetype>(bmp.size()))
                                   << "Chart to large";
    }
    void APictureThatCannotBeReadLeavesTheWindowAsItWas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        const QString junk = dir.filePath("junk.BMP");
        QFile file(junk);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed before the window reads it, so that the bytes are on disk. Both rows use the same
        // name, and opening for writing cuts off what the earlier row left.
        file.close();
        Open();
        FillLinearSample();
        LoadPicture(junk);
        QCOMPARE(dialogs->MessageTexts(), QStringList{message});
        QVERIFY(dialogs->Messages().front().beep);
        QCOMPARE(window->PicturePath(), kLinearPicture);
        QCOMPARE(Label("x1").toDouble(), TwipsX(kReferencePixel.x()));
        QCOMPARE(Group(2), kSecondBoxes);
        QCOMPARE(View()->Original().size(), QSize(1200, 900));
    }

    void CancelledPictureDialogChangesNothing() {
        Open();
        FillLinearSample();
        dialogs->QueueCancel();
        Click("load");
        QCOMPARE(window->PicturePath(), kLinearPicture);
        QCOMPARE(Group(1), kReferenceBoxes);
        QVERIFY(dialogs->Messages().empty());
    }

    void SaveChartWritesTheCalibrationAndCloses() {
        // Set to something other than the file saved below, so the last check can show that saving
        // does not change which chart file is current.
        current.FilePath = "/charts/earlier.CHT";
        Open();
        FillLinearSample();
        const QString saved = dir.filePath("linear.CHT");
        dialogs->QueueFile(saved);
        Click("save");
        QVERIFY(dialogs->Messages().empty());
        // The log also holds the picture dialog from the load, so the save dialog is the last
        // entry.
        const ui::FileDialogCall& call = dialogs->FileDialogs().back();
        QVERIFY(call.kind == ui::FileDialogCall::Kind::Save);
        QCOMPARE(call.request.filter, QString("Charts (*.CHT)|*.CHT"));
        QCOMPARE(call.request.defaultExtension, QString("CHT"));
        // The suggested name is the picture's path with its extension replaced by CHT.
        QCOMPARE(call.request.fileName, kSamples + "chartB-linear.CHT");

        const chart::ChartFileContents contents = chart::ReadChartFile(saved.toStdString());
        QVERIFY(contents.Record.has_value());
        const chart::ChartRecord& record = *contents.Record;
        QCOMPARE(QString::fromStdString(record.TrimmedDescription()), QString("IJmuiden - Egmond"));
        QCOMPARE(record.RefLat, 52.0f + 40.0f / 60.0f);
        QCOMPARE(record.RefLon, 4.0f + 20.0f / 60.0f);
        // The file stores the mark in pixels, although the label x1 shows it in twips.
        QCOMPARE(record.RefX, 160.0f);
        QCOMPARE(record.RefY, 150.0f);
        // The marks lie 400 pixels and 10 minutes of latitude apart, which is 40 pixels a minute;
        // the linear chart carries it with a minus sign.
        QCOMPARE(record.Scale, -40.0f);
        QCOMPARE(QString::fromStdString(record.BitmapPath), kLinearPicture);

        // Deletion may follow the close only when the event loop runs, so the check is repeated
        // until the pointer is null.
        QTRY_VERIFY(window.isNull());
        // The shared record has the calibration; closing emptied its picture path.
        QCOMPARE(current.Record.Scale, -40.0f);
        QCOMPARE(current.Record.BitmapPath, std::string());
        QCOMPARE(QString::fromStdString(current.FilePath.string()), QString("/charts/earlier.CHT"));
    }

    void SaveChartStopsAtTheFirstFaultWithTheBoxesReset() {
        Open();
        FillLinearSample();
        Box("desc")->clear();
        Click("save");
        QCOMPARE(dialogs->MessageTexts(), QStringList{"No description"});
        QVERIFY(dialogs->Messages().back().beep);

        Box("desc")->setText("B");
        // Text that is no number is not reported: the box is set to 0 and checking goes on, so the
        // message is about the letter in latns2.
        Box("latd1")->setText("abc");
        Box("latns2")->setText("X");
        Click("save");
        QCOMPARE(dialogs->MessageTexts().last(), QString("Latitude 2 must be N or S"));
        QCOMPARE(Box("latd1")->text(), QString("0"));

        Type(1, kReferenceBoxes);
        // Both positions get the same boxes, which also puts back the valid letters, so equal
        // latitudes are the first fault found.
        Type(2, kReferenceBoxes);
        Click("save");
        QCOMPARE(dialogs->MessageTexts().last(), QString("Latitudes cannot be the same"));
        QVERIFY(dialogs->FileDialogs().size() == 1);  // only the picture's
        QVERIFY(!window.isNull());
    }

    // A chart file holds at most 81 bytes of picture path, in Windows-1252, and a scale that is
    // not 0: what it cannot hold is refused before the save dialog.
    void WhatAChartFileCannotHoldIsRefused_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("sameHeight");
        QTest::addColumn<QString>("message");
        // The folder's 70 characters, "/chart.png" with 10 and one separator make 81 before the
        // temporary directory's own path is added. The one-letter folder below needs that
        // directory to be no longer than 69 characters to stay within the limit.
        QTest::newRow("long path") << QString(70, 'f') << false
                                   << "The bitmap path is longer than the 81 characters a chart "
                                      "file can store";
        QTest::newRow("not Windows-1252") << QString::fromUtf8("地図") << false
                                          << "The bitmap path holds characters that a chart file "
                                             "cannot store";
        QTest::newRow("marks at the same height")
            << "f" << true
            << "Position 1 and position 2 are marked at the same height: the scale cannot be "
               "measured";
    }
    void WhatAChartFileCannotHoldIsRefused() {
        QFETCH(QString, folder);
        QFETCH(bool, sameHeight);
        QFETCH(QString, message);
        QVERIFY(QDir(dir.path()).mkpath(folder));
        const QString picture = dir.filePath(folder + "/chart.png");
        // Copying fails if the target exists, so every row needs a folder of its own in the shared
        // directory.
        QVERIFY(QFile::copy(kLinearPicture, picture));
        Open();
        LoadPicture(picture);
        ClickPixel(kReferencePixel);
        Choose("pos2");
        // At the same height the second mark is pixel 960, 150. The latitudes still differ, but 0
        // pixels between the marks would make the scale 0.
        ClickPixel(sameHeight ? QPoint(kSecondPixel.x(), kReferencePixel.y()) : kSecondPixel);
        Type(1, kReferenceBoxes);
        Type(2, kSecondBoxes);
        Choose("linear");
        Box("desc")->setText(QStringLiteral("B"));
        Click("save");
        QCOMPARE(dialogs->MessageTexts(), QStringList{message});
        QCOMPARE(dialogs->FileDialogs().size(), std::size_t{1});
        QVERIFY(!window.isNull());
    }

    void AnInconsistentChartAsksBeforeSaving() {
        Open();
        FillLinearSample();
        // On these marks a minute of longitude and a minute of latitude both measure 40 pixels. On
        // a Mercator chart near 52.6 degrees the minute of latitude would be about 66, since it
        // grows with 1 / cos(latitude).
        Choose("mercator");  // the marks were made on a linear chart
        dialogs->QueueAnswer(ui::Answer::No);
        Click("save");
        QCOMPARE(dialogs->MessageTexts(),
                 QStringList{"This chart isn't a Mercator projection chart, or not accurate "
                             "enough, Proceed?"});
        QVERIFY(dialogs->Messages().front().buttons == ui::Buttons::YesNo);
        QVERIFY(dialogs->Messages().front().beep);
        QCOMPARE(dialogs->FileDialogs().size(), std::size_t{1});

        // Answering No left the entries in place, so a second press asks the same question again
        // without anything being typed anew.
        dialogs->QueueAnswer(ui::Answer::Yes);
        dialogs->QueueFile(dir.filePath("mercator.CHT"));
        Click("save");
        QVERIFY(QFile::exists(dir.filePath("mercator.CHT")));
        QTRY_VERIFY(window.isNull());
    }

    // A cancelled save dialog or a failed write leaves the current chart and the window.
    void TheCurrentChartTakesOnlyAWrittenCalibration() {
        current.Record.SetDescription("Loaded");
        current.Record.Scale = 7.0f;
        current.Record.BitmapPath = "loaded.bmp";
        // A copy taken before the window opens, to compare whole records after the two saves that
        // come to nothing.
        const chart::ChartRecord loaded = current.Record;
        Open();
        FillLinearSample();
        dialogs->QueueCancel();
        Click("save");
        QVERIFY(current.Record == loaded);

        // The folder does not exist, so the dialog succeeds and the write fails. That is a
        // different way out of saving than the cancel above.
        const QString unwritable = dir.filePath("no-such-folder/linear.CHT");
        dialogs->QueueFile(unwritable);
        Click("save");
        QCOMPARE(dialogs->Messages().size(), std::size_t{1});
        QVERIFY2(dialogs->Messages().front().text.contains("No such file or directory"),
                 qPrintable(dialogs->Messages().front().text));
        QVERIFY(current.Record == loaded);
        QVERIFY(!window.isNull());
        QVERIFY(window->isVisible());
    }

    void ClosingEmptiesThePicturePathOfTheCurrentChart() {
        current.Record.SetDescription("Loaded");
        current.Record.BitmapPath = "loaded.bmp";
        Open();
        window->close();
        QTRY_VERIFY(window.isNull());
        QCOMPARE(current.Record.BitmapPath, std::string());
        // The description stays, so closing empties the path and not the whole record.
        QCOMPARE(current.Record.TrimmedDescription(), std::string("Loaded"));
    }
};

QTEST_MAIN(CalibrationWindowTest)
#include "calibration_window_test.moc"
