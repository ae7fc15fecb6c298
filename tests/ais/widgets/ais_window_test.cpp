/*
 * Runs the AIS target window against a real application context fed with sentences, as a receiver
 * would feed it. Text goes into the assembler, AssembleSentences decodes it, TickAis brings the
 * watch up to date, and Refresh fills the table from there; a test that leaves out a step sees old
 * or empty rows. The clock is replaced, so the age of a fix is under the test's control.
 */
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>
#include <string>

#include "ais/widgets/ais_window.h"
#include "app/app_context.h"
#include "tests/tools/ais_encoder.h"
#include "ui/mdi_windows.h"

namespace {

// A class A vessel `north` and `east` minutes of arc from 52 N 4 E, steaming at `knots` on
// `course` (tenths of knots and degrees as sent).
std::string Vessel(std::uint32_t mmsi, double north, double east, int knotsTenths,
                   int courseTenths) {
    // The east offset is in minutes of longitude, each 0.6157 nm at 52 north; callers that mean
    // miles divide by that.
    return tools_test::ClassAPosition(mmsi, 52.0 + north / 60.0, 4.0 + east / 60.0, knotsTenths,
                                      courseTenths);
}

}  // namespace

// Qt Test runs the private slots on one object and calls init before each test. The context is new
// every time, but now_ carries over; only time differences count, so the six seconds added in one
// test do not disturb the next.
class AisWindowTest : public QObject {
    Q_OBJECT

    double now_ = 1000.0;
    std::unique_ptr<app::AppContext> context_;

    // The own vessel at 52 N 4 E heading north at 10 knots, fixed now.
    void OwnFix() {
        context_->labels.inputlab = "GPS";
        context_->assembler.Append(
            "$GPRMC,120000,A,5200.000,N,00400.000,E,10.0,0.0,010127,,*29\r\n");
        context_->assembler.AssembleSentences();
    }

  private slots:
    void init() {
        context_ = std::make_unique<app::AppContext>();
        // The clock reads now_ at each call, so a test can move time on later without setting it
        // again.
        context_->ais.SetClock([this] { return now_; });
    }

    void dangerousTargetsComeFirstInRedAndAlarmUntilAcknowledged() {
        OwnFix();
        // 3 nm ahead, coming south at 10 knots, 0.2 nm to starboard: dangerous in 9 min.
        context_->assembler.Append(Vessel(244000001, 3.0, 0.2 / 0.6157, 100, 1800));
        // 1 nm to port, going north alongside: no danger, but nearer.
        context_->assembler.Append(Vessel(244000002, 0.0, -1.0 / 0.6157, 100, 0));
        context_->assembler.AssembleSentences();
        // Three sentences with positions went in, but only the own fix may count; AIS reports must
        // not move the own vessel.
        QCOMPARE(context_->decoders.PositionUpdates, std::uint64_t{1});
        // The two vessels close at 20 knots, so 3 nm take 9 minutes. The one alongside keeps its 1
        // nm, outside the default limit of 0.5 nm.
        context_->TickAis();

        ais::AisWindow window(*context_);
        window.show();
        window.Refresh();
        auto* table = window.findChild<QTableWidget*>("ais_targets");
        QVERIFY(table);
        QCOMPARE(window.windowTitle(), QString("GPS-AIS targets"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QString("244000001"));
        QCOMPARE(table->item(0, 5)->text(), QString("0.20"));  // CPA
        QCOMPARE(table->item(0, 6)->text(), QString("9.0"));   // TCPA
        QCOMPARE(table->item(0, 0)->foreground().color(), QColor(200, 0, 0));
        QCOMPARE(table->item(1, 0)->text(), QString("244000002"));
        QVERIFY(table->item(1, 0)->foreground().color() != QColor(200, 0, 0));

        auto* acknowledge = window.findChild<QPushButton*>("ais_ack");
        QVERIFY(context_->ais.Watch().Alarming());
        QVERIFY(acknowledge->isEnabled());
        acknowledge->click();
        QVERIFY(!context_->ais.Watch().Alarming());
        // The next tick works out the same danger again, and the acknowledgement has to survive
        // that.
        context_->TickAis();
        QVERIFY(!context_->ais.Watch().Alarming());                            // stays silenced
        QCOMPARE(table->item(0, 0)->foreground().color(), QColor(200, 0, 0));  // still red
    }

    // Opened as the program opens it, in a frame of the window area, every column is whole.
    void opensWideEnoughForEveryColumn() {
        OwnFix();
        context_->assembler.Append(Vessel(244000001, 3.0, 0.2 / 0.6157, 100, 1800));
        context_->assembler.AssembleSentences();
        context_->TickAis();
        QMainWindow main;
        auto* area = new QMdiArea;
        main.setCentralWidget(area);
        main.resize(1600, 1000);
        main.show();
        ais::AisWindow* window = nullptr;
        ui::OpenOrRaise(*area, QStringLiteral("gpsais"), [&]() -> QWidget* {
            window = new ais::AisWindow(*context_);
            return window;
        });
        // Still null if OpenOrRaise did not call the factory.
        QVERIFY(window);
        window->Refresh();
        auto* table = window->findChild<QTableWidget*>("ais_targets");
        QCOMPARE(table->rowCount(), 1);
        // The header's length is the sum of all column widths; if it exceeds the viewport, the
        // table has to scroll sideways.
        QVERIFY2(table->horizontalHeader()->length() <= table->viewport()->width(),
                 qPrintable(QStringLiteral("columns %1 px in a view of %2 px")
                                .arg(table->horizontalHeader()->length())
                                .arg(table->viewport()->width())));
    }

    void noAlarmOnceTheFixIsStale() {
        OwnFix();
        // Almost head-on, this would alarm with a fresh fix. The target stays in the list, but
        // without an own position there is no approach to work out.
        context_->assembler.Append(Vessel(244000001, 3.0, 0.1, 100, 1800));
        context_->assembler.AssembleSentences();
        now_ += 6.0;  // no new fix for six seconds
        context_->TickAis();
        QVERIFY(!context_->ais.Watch().Alarming());
        QVERIFY(!context_->ais.Watch().Views().front().approach.has_value());
    }

    void doubleClickAsksTheChartToCentreOnTheTarget() {
        context_->assembler.Append(Vessel(244000003, 6.0, 0.0, 0, 0));
        context_->assembler.AssembleSentences();
        context_->TickAis();
        ais::AisWindow window(*context_);
        window.show();
        window.Refresh();
        auto* table = window.findChild<QTableWidget*>("ais_targets");
        // The signal is emitted directly, with an item outside the first column, so the row has to
        // lead to the target. No own fix is given here: centring needs only the target's position,
        // 6 minutes north of 52, which is 52.1.
        emit table->itemDoubleClicked(table->item(0, 1));
        QVERIFY(context_->requests.ChartCentreOn.has_value());
        QCOMPARE(context_->requests.ChartCentreOn->lat, 52.1f);
        QCOMPARE(context_->requests.ChartCentreOn->lon, 4.0f);
    }
};

// Supplies main with an application object, which widgets need. The moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(AisWindowTest)
#include "ais_window_test.moc"
