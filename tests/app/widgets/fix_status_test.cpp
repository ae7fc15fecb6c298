/*
 * Checks in a real main window that the fix panel changes colour when sentences stop coming and
 * recovers when one arrives, and that a waiting source is shown on its own label. Each test gets a
 * new context and window from init. The first test changes the context's data and then fires the
 * window's timer by hand, so it need not wait; the second leaves the timer to run by itself.
 */
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_window.h"
#include "nmea/widgets/fix_look.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/painted_colour.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/scripted_dialogs.h"

class FixStatusTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        // Set before the context is built, so that settings looked up through this variable come
        // from an empty temporary directory.
        qputenv("VOYAGO_INI", dir_->filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
        context_ = std::make_unique<app::AppContext>();
        window_ = std::make_unique<app::MainWindow>(*context_, dialogs_);
        window_->StartUp("", app::StartUpOptions{false});
    }
    void cleanup() {
        window_->close();
        // The window refers to the context, so it has to go first; otherwise the next init would
        // replace the context under a window still alive. Dialogs are checked last, which includes
        // those raised by closing.
        window_.reset();
        QVERIFY_NO_UNEXPECTED_DIALOGS(&dialogs_);
    }

    void stalePanelChangesColourButNotItsTexts();
    void timerIsWired();

  private:
    QLabel* Label(const char* name) const {
        return window_->findChild<QLabel*>(QString::fromLatin1(name));
    }
    QTimer& FixTimer() const { return *window_->findChild<QTimer*>(QStringLiteral("fixtimer")); }

    std::unique_ptr<QTemporaryDir> dir_;
    ui::ScriptedDialogs dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
};

void FixStatusTest::stalePanelChangesColourButNotItsTexts() {
    const QColor normal = Label("latitude")->palette().color(QPalette::Window);
    context_->sources.Start(nmea::InputSource::Serial);
    context_->labels.latitude = "52\u00b030.000'N";
    window_->RefreshLiveLabels();
    // A start time six seconds back makes the fix stale at once, without a real wait.
    context_->fix.Started(nmea::WallClock::now() - std::chrono::seconds(6));
    Tick(FixTimer());
    for (const char* name : {"latitude", "longitude", "datum", "tijd", "speed", "course"}) {
        QCOMPARE(Label(name)->palette().color(QPalette::Window), nmea::kStaleFixColour);
        // The palette shows only which colour was set; this compares the colour actually painted.
        QCOMPARE(PaintedBackground(*Label(name)), nmea::kStaleFixColour);
        QVERIFY2(Label(name)->toolTip().startsWith(
                     QStringLiteral("No fix: no sentence decoded since the start at ")),
                 qPrintable(Label(name)->toolTip()));
    }
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("GPS"));
    QCOMPARE(Label("latitude")->text(), QString::fromUtf8("52\u00b030.000'N"));

    // The tick notices the higher count and takes the panel back to its normal colour and empty
    // tooltip.
    context_->counters.GGA.Received = 1;  // a sentence came in
    Tick(FixTimer());
    QCOMPARE(Label("latitude")->palette().color(QPalette::Window), normal);
    QCOMPARE(PaintedBackground(*Label("latitude")), normal);
    QVERIFY(Label("latitude")->toolTip().isEmpty());
    QCOMPARE(Label("logfile")->palette().color(QPalette::Window), normal);

    // A source that waits for its connection shows it where the source is named.
    context_->fix.Waiting("TCP client", nmea::WallClock::now() + std::chrono::seconds(5));
    Tick(FixTimer());
    QCOMPARE(PaintedBackground(*Label("inputlab")), nmea::kWaitingColour);
    context_->fix.Connected();
    Tick(FixTimer());
    QCOMPARE(PaintedBackground(*Label("inputlab")), normal);
}

void FixStatusTest::timerIsWired() {
    context_->fix.Started(nmea::WallClock::now() - std::chrono::seconds(60));
    // No tick by hand here: the colour can change only if the timer runs and is connected, within
    // three seconds.
    QTRY_COMPARE_WITH_TIMEOUT(Label("speed")->palette().color(QPalette::Window),
                              nmea::kStaleFixColour, 3000);
}

QTEST_MAIN(FixStatusTest)
#include "fix_status_test.moc"
