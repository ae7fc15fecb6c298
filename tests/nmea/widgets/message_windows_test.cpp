/*
 * Checks the windows that show the decoded fields of one sentence type each. Sentences go straight
 * to the decoders, which fill the context; a window reads that state when it opens and again on
 * each tick of its Timer1. The tests open windows through their menu actions and find the boxes by
 * object name, so those names are part of what is checked. Table-driven tests cover the rows and
 * captions and the link between a window and its menu item, and the others trace sample sentences
 * to the displayed text.
 */
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "nmea/decoders.h"
#include "nmea/widgets/message_windows.h"
#include "tests/nmea/widgets/nmea_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"

namespace {

const char kRmc[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
// The same sentence with one more field, an A after the W. The decoder counts it as received and
// also as discarded.
const char kRmcNmea23[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W,A*6A";
const char kRma[] = "$LCRMA,A,4807.050,N,01131.020,E,12345.6,23456.7,004.2,090.0,002.0,E*7C";
const char kGga[] = "$GPGGA,123520,4807.040,N,01131.010,E,1,08,0.9,545.4,M,46.9,M,3.2,0120*47";
const char kVtg[] = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";
const char kRmb[] = "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20";
// Like kRmb but with the field after the longitude left empty, which gets the sentence rejected.
const char kRmbNoHemisphere[] =
    "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,,001.3,052.5,000.5,V*20";

// The captions and box names of a window, top to bottom, as "caption=box".
QStringList Rows(const QWidget* window) {
    // A window without a grid layout yields an empty list, so the comparison fails instead of the
    // loop crashing. Each row needs a label in column 0 and a line edit in column 1, since the
    // cells are used unchecked.
    const auto* grid = qobject_cast<QGridLayout*>(window->layout());
    QStringList rows;
    for (int row = 0; grid != nullptr && row < grid->rowCount(); ++row) {
        const auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        const auto* box = qobject_cast<QLineEdit*>(grid->itemAtPosition(row, 1)->widget());
        rows << caption->text() + QLatin1Char('=') + box->objectName();
    }
    return rows;
}

}  // namespace

class MessageWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { harness_ = std::make_unique<NmeaHarness>(); }
    void cleanup() {
        QVERIFY_NO_UNEXPECTED_DIALOGS(harness_->dialogs);
        harness_.reset();
    }

    void rowsAndCaptions_data();
    void rowsAndCaptions();
    void rmcWindowShowsTheExampleAndCounts();
    void rmaWindowShowsTheVariationInItsTimeBox();
    void ggaWindowJoinsUnitsAndSkipsIndexes();
    void vtgWindowCaptionsAreQuotedLetters();
    void rmbCountersGrowWithReceivedAndRejected();
    void emptyStateShowsEmptyTextsAndZeros();
    void itemIsDisabledWhileItsWindowIsOpen_data();
    void itemIsDisabledWhileItsWindowIsOpen();

  private:
    // Skips the port and the assembler, so a sentence needs no line end. An open window shows the
    // result at its next tick, not at once.
    void Decode(const char* sentence) {
        nmea::DecodeSentence(harness_->context.decoders, sentence);
    }
    // Goes through the menu action as a user would, then looks the window up by its object name.
    QWidget* Open(const char* item, const char* window) {
        harness_->Action(item)->trigger();
        return harness_->Window(window);
    }

    std::unique_ptr<NmeaHarness> harness_;
};

// Qt Test runs rowsAndCaptions once for each row added here. The columns are matched by name and
// type with the QFETCH lines there, so both must change together.
void MessageWindowsTest::rowsAndCaptions_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("RMC") << "w_location"
                         << "gpsloc"
                         << "GPS-RMC"
                         << QStringList{"Latitude=rmc_lat",
                                        "Longitude=rmc_long",
                                        "Date=rmc_date",
                                        "UTC=rmc_time",
                                        "Variation=rmc_var",
                                        "Speed=rmc_speed",
                                        "Course=rmc_course",
                                        "Received rmc=disp_rmc_received",
                                        "Discarded=disp_rmc_discard"};
    QTest::newRow("RMB") << "w_destination"
                         << "gpsdest"
                         << "GPS-RMB"
                         << QStringList{"Waypoint=rmb_dest_wp",
                                        "Latitude=rmb_lat",
                                        "Longitude=rmb_long",
                                        "Cross Track=rmb_xte",
                                        "Range=rmb_range",
                                        "Bearing=rmb_bearing",
                                        "VMG=rmb_vmg",
                                        "Status=rmb_arr_stat",
                                        "Received rmb=disp_rmb_received",
                                        "Discarded=disp_rmb_discard"};
    // This window reuses the rmc_ box names and puts the variation in rmc_time. The names do not
    // clash with those of the RMC window because boxes are looked up inside one window.
    QTest::newRow("RMA") << "w_mra"
                         << "gpsrma"
                         << "GPS-RMA"
                         << QStringList{
                                "Latitude=rmc_lat",          "Longitude=rmc_long",
                                "Variation=rmc_time",        "Speed=rmc_speed",
                                "Course=rmc_course",         "Received rma=disp_rma_received",
                                "Discarded=disp_rma_discard"};
    // The indexes skip 7 and 9 because the units of height and separation are joined to the texts
    // in boxes 6 and 8.
    QTest::newRow("GGA") << "w_gga"
                         << "gpsgga"
                         << "GPS-GGA"
                         << QStringList{"UTC=gga(0)",
                                        "Latitude=gga(1)",
                                        "Longitude=gga(2)",
                                        "Quality=gga(3)",
                                        "Satellites=gga(4)",
                                        "Dillution=gga(5)",
                                        "Height=gga(6)",
                                        "Separation=gga(8)",
                                        "Age=gga(10)",
                                        "Difference=gga(11)",
                                        "Received gga=disp_gga_received",
                                        "Discarded=disp_gga_discard"};
    // Two rows share the caption Speed, so only the box names tell knots in vtg(2) from kilometres
    // per hour in vtg(4).
    QTest::newRow("VTG") << "w_vtg"
                         << "gpsvtg"
                         << "GPS-VTG"
                         << QStringList{"Track=vtg(0)",
                                        "\"T\"=vtg(1)",
                                        "Speed=vtg(2)",
                                        "\"N\"=vtg(3)",
                                        "Speed=vtg(4)",
                                        "\"K\"=vtg(5)",
                                        "Received vtg=disp_vtg_received",
                                        "Discarded=disp_vtg_discard"};
}

void MessageWindowsTest::rowsAndCaptions() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, caption);
    QFETCH(QStringList, rows);
    // The temporary byte arrays behind qPrintable live until the end of this statement, which is
    // long enough for the call but not for keeping the pointers.
    QWidget* opened = Open(qPrintable(item), qPrintable(window));
    QVERIFY(opened != nullptr);
    QCOMPARE(opened->objectName(), window);
    QCOMPARE(opened->windowTitle(), caption);
    // Comparing the ordered list at once catches a missing, extra or moved row as well as a wrong
    // caption.
    QCOMPARE(Rows(opened), rows);
}

void MessageWindowsTest::rmcWindowShowsTheExampleAndCounts() {
    // Decoded before the window opens, so the boxes must be filled by the opening itself and not
    // by a later tick.
    Decode(kRmc);
    QWidget* window = Open("w_location", "gpsloc");
    // Numbers lose their padding (022.4 becomes 22.4), a west variation turns negative (003.1,W
    // becomes -3.1) and the date 230394 gets dashes. Positions keep their digits as received, with
    // the hemisphere letter attached.
    const QList<std::pair<const char*, QString>> expected{
        {"rmc_lat", "4807.038N"}, {"rmc_long", "01131.000E"}, {"rmc_date", "23-03-94"},
        {"rmc_time", "12:35:19"}, {"rmc_var", "-3.1"},        {"rmc_speed", "22.4"},
        {"rmc_course", "84.4"},   {"disp_rmc_received", "1"}, {"disp_rmc_discard", "0"}};
    for (const auto& [box, text] : expected) {
        QCOMPARE(Child(window, box)->text(), text);
    }
    // Timer1 shows what arrives later within a second: a rejected RMC counts twice. (The one
    // wait for the real timer of the message windows, shortened from its second.)
    QCOMPARE(Child<QTimer>(window, "Timer1")->interval(), 1000);
    Child<QTimer>(window, "Timer1")->setInterval(10);
    Decode(kRmcNmea23);
    QTRY_COMPARE_WITH_TIMEOUT(Child(window, "disp_rmc_received")->text(), QStringLiteral("2"),
                              3000);
    // Read without a wait of its own, so the tick that showed 2 received must also have updated
    // this box.
    QCOMPARE(Child(window, "disp_rmc_discard")->text(), QStringLiteral("1"));
}

void MessageWindowsTest::rmaWindowShowsTheVariationInItsTimeBox() {
    Decode(kRma);
    QWidget* window = Open("w_mra", "gpsrma");
    // 002.0,E gives a plain 2: east stays positive, and a zero decimal is dropped just as the
    // leading zeros are. The course 090.0 becomes 90 in the same way.
    QCOMPARE(Child(window, "rmc_time")->text(), QStringLiteral("2"));
    QCOMPARE(Child(window, "rmc_lat")->text(), QStringLiteral("4807.050N"));
    QCOMPARE(Child(window, "rmc_speed")->text(), QStringLiteral("4.2"));
    QCOMPARE(Child(window, "rmc_course")->text(), QStringLiteral("90"));
    QCOMPARE(Child(window, "disp_rma_received")->text(), QStringLiteral("1"));
}

void MessageWindowsTest::ggaWindowJoinsUnitsAndSkipsIndexes() {
    Decode(kGga);
    QWidget* window = Open("w_gga", "gpsgga");
    QCOMPARE(Child(window, "gga(0)")->text(), QStringLiteral("12:35:20"));
    QCOMPARE(Child(window, "gga(3)")->text(), QStringLiteral("1"));
    // The satellite count stays text, so its leading zero survives, as does that of the station
    // number 0120 in box 11.
    QCOMPARE(Child(window, "gga(4)")->text(), QStringLiteral("08"));
    QCOMPARE(Child(window, "gga(5)")->text(), QStringLiteral("0.9"));
    // The value and the unit are separate fields in the sentence (545.4,M) and are shown as one
    // text.
    QCOMPARE(Child(window, "gga(6)")->text(), QStringLiteral("545.4M"));
    QCOMPARE(Child(window, "gga(8)")->text(), QStringLiteral("46.9M"));
    QCOMPARE(Child(window, "gga(10)")->text(), QStringLiteral("3.2"));
    QCOMPARE(Child(window, "gga(11)")->text(), QStringLiteral("0120"));
    // The numbers left out have no box at all, not a hidden one, and their captions are missing
    // too.
    QVERIFY(Child(window, "gga(7)") == nullptr);
    QVERIFY(Child(window, "gga(9)") == nullptr);
    QCOMPARE(Child<QLabel>(window, "Label1(5)")->text(), QStringLiteral("Dillution"));
    QVERIFY(Child<QLabel>(window, "Label1(7)") == nullptr);
}

void MessageWindowsTest::vtgWindowCaptionsAreQuotedLetters() {
    Decode(kVtg);
    QWidget* window = Open("w_vtg", "gpsvtg");
    // The magnetic track 034.4,M has no box, so the texts jump from the true track to the speed in
    // knots. The first two numbers lose their leading zeros, while 010.2 stays as received.
    const QStringList texts{"54.7", "T", "5.5", "N", "010.2", "K"};
    for (int i = 0; i < texts.size(); ++i) {
        QCOMPARE(Child(window, qPrintable(QStringLiteral("vtg(%1)").arg(i)))->text(), texts[i]);
    }
    QCOMPARE(Child(window, "disp_vtg_received")->text(), QStringLiteral("1"));
}

void MessageWindowsTest::rmbCountersGrowWithReceivedAndRejected() {
    // Opened while nothing is decoded, so what the boxes show below must come from the tick.
    QWidget* window = Open("w_destination", "gpsdest");
    Decode(kRmb);
    Decode(kRmb);
    Decode(kRmbNoHemisphere);
    Tick(*Child<QTimer>(window, "Timer1"));  // the RMC window's test waits for the real one
    // A rejected sentence counts as received too: two good ones and one without its hemisphere
    // make 3 received and 1 discarded.
    QCOMPARE(Child(window, "disp_rmb_received")->text(), QStringLiteral("3"));
    QCOMPARE(Child(window, "disp_rmb_discard")->text(), QStringLiteral("1"));
    QCOMPARE(Child(window, "rmb_dest_wp")->text(), QStringLiteral("004"));
    // The RMB window shows the latitude without its N, unlike the RMC window.
    QCOMPARE(Child(window, "rmb_lat")->text(), QStringLiteral("4917.24"));
    // The steering side L is expressed as a minus sign on the distance 0.66.
    QCOMPARE(Child(window, "rmb_xte")->text(), QStringLiteral("-0.66"));  // steer left
    QCOMPARE(Child(window, "rmb_range")->text(), QStringLiteral("1.3"));
    QCOMPARE(Child(window, "rmb_bearing")->text(), QStringLiteral("5.25"));  // tenths as received
    QCOMPARE(Child(window, "rmb_vmg")->text(), QStringLiteral("0.5"));
    QCOMPARE(Child(window, "rmb_arr_stat")->text(), QStringLiteral("V"));
}

void MessageWindowsTest::emptyStateShowsEmptyTextsAndZeros() {
    QWidget* window = Open("w_location", "gpsloc");
    QCOMPARE(Child(window, "rmc_lat")->text(), QString());
    // Without a sentence a number reads as 0, whereas a text such as the latitude stays empty.
    QCOMPARE(Child(window, "rmc_speed")->text(), QStringLiteral("0"));
    QCOMPARE(Child(window, "disp_rmc_received")->text(), QStringLiteral("0"));
}

// Pairs each menu action with the window it opens, including the list of raw messages, which must
// follow the same rule as the decoded ones.
void MessageWindowsTest::itemIsDisabledWhileItsWindowIsOpen_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::newRow("RMC") << "w_location"
                         << "gpsloc";
    QTest::newRow("RMB") << "w_destination"
                         << "gpsdest";
    QTest::newRow("RMA") << "w_mra"
                         << "gpsrma";
    QTest::newRow("GGA") << "w_gga"
                         << "gpsgga";
    QTest::newRow("VTG") << "w_vtg"
                         << "gpsvtg";
    QTest::newRow("all") << "c_disp"
                         << "gpsmess";
}

void MessageWindowsTest::itemIsDisabledWhileItsWindowIsOpen() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QAction* action = harness_->Action(qPrintable(item));
    QVERIFY(action->isEnabled());
    QWidget* opened = Open(qPrintable(item), qPrintable(window));
    QVERIFY(opened->isVisible());
    QVERIFY(!action->isEnabled());
    // Asked again (as the menu cannot), the open window comes to the front: still one.
    QCOMPARE(harness_->commands->Open(window), opened);
    // The count proves that the second request made no extra frame, which the pointer comparison
    // alone would not show.
    QCOMPARE(harness_->mdi->subWindowList().size(), 1);

    // Closing the frame enables the menu item before close() returns, so this is checked without a
    // wait.
    QVERIFY(harness_->Frame(qPrintable(window))->close());
    QVERIFY(action->isEnabled());
    // The window may outlive close() until the event loop has run, so its disappearance is waited
    // for.
    QTRY_VERIFY(harness_->Window(qPrintable(window)) == nullptr);
    QTRY_VERIFY(harness_->mdi->subWindowList().isEmpty());
}

QTEST_MAIN(MessageWindowsTest)
#include "message_windows_test.moc"
