/*
 * Tests the recording of received NMEA sentences to a test file and their replay, with menu
 * actions, timers and dialogs supplied by a harness. A test queues the dialog answers first, then
 * triggers an action, then checks controller state, menu state, messages and file contents. In
 * replay, the test timer moves lines from the file into the assembler's buffer, and the assembly
 * timer turns that buffer into decoded sentences. Recording runs the other way, from the assembler
 * to disk. The longest test joins both halves: it records a stream through a pseudo-terminal,
 * wipes the decoded state and expects the replay to restore it.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "nmea/widgets/test_file_controller.h"
#include "tests/nmea/widgets/nmea_harness.h"
#include "tests/nmea/widgets/pty_pair.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"

namespace {

// What a receiver sends: decoded types, types that are not decoded, noise between sentences.
const QByteArray kStream =
    "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n"
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "$GPGGA,123520,4807.040,N,01131.010,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
    "noise\r\n$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n"
    "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20\r\n"
    "$LCRMA,A,4807.050,N,01131.020,E,12345.6,23456.7,004.2,090.0,002.0,E*7C\r\n"
    "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n";

// The bytes expected on disk for kStream: the same sentences in the same order, without the
// "noise" line. Sentence types that are not decoded, such as GSV and GSA, are recorded too, so a
// change to either constant usually needs the same change in the other.
const QByteArray kRecorded =
    "$GPGSV,3,1,11,03,03,111,00,04,15,270,00,06,01,010,00,13,06,292,00*74\r\n"
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
    "$GPGGA,123520,4807.040,N,01131.010,E,1,08,0.9,545.4,M,46.9,M,,*47\r\n"
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n"
    "$GPRMB,A,0.66,L,003,004,4917.24,N,12309.57,W,001.3,052.5,000.5,V*20\r\n"
    "$LCRMA,A,4807.050,N,01131.020,E,12345.6,23456.7,004.2,090.0,002.0,E*7C\r\n"
    "$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39\r\n";

// A file that cannot be opened yields "<missing>", so a comparison with an empty array passes only
// when the file exists and is empty.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// QFile closes in its destructor, so the bytes are written out by the time the helper returns. A
// failed QVERIFY leaves only this helper; the calling test runs on, although it is marked as
// failed.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The decoded values that a replay must reproduce (the clock-taken times aside).
QStringList Values(const app::AppContext& c) {
    // Speed and variation are not in the list because stopping a replay zeroes them, so they could
    // not match afterwards. Floating values pass through QString::number, which keeps six
    // significant digits.
    const nmea::NavState& s = c.nav;
    return {QString::fromStdString(s.LatText),     QString::fromStdString(s.LonText),
            QString::number(s.CourseTrue),         QString::fromStdString(s.GgaHdop),
            QString::fromStdString(s.GgaAltitude), QString::fromStdString(s.RmbDestId),
            QString::number(s.RmbBearing),         QString::fromStdString(s.VtgKmh),
            QString::number(c.settings.CurLat),    QString::number(c.settings.CurLon),
            QString::number(c.go.GotoLat)};
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, so no
// queued answer, menu state or file carries over from one test to the next.
class TestFileControllerTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        harness_ = std::make_unique<NmeaHarness>();
    }
    // An unexpected dialog fails the test here even if its own checks passed. The harness is
    // destroyed before the directory, so the controller is gone before its files are deleted.
    void cleanup() {
        QVERIFY_NO_UNEXPECTED_DIALOGS(harness_->dialogs);
        harness_.reset();
        dir_.reset();
    }

    void bothDialogsAskForTestFiles();
    void cancelChangesNothing();
    void startHalvesTellWhetherTheyStarted();
    void anExistingFileIsOverwrittenOnlyAfterYes();
    void recordingLocksReplayAndSimulator();
    void recordThroughTheSerialPortThenReplay();
    void anEmptyRecordingGivesAnEmptyFile();
    void anEmptyFileEndsAtTheFirstTick();
    void replayFeedsOneLinePerTickAndLocksTheOtherSources();
    void aNewReplayForgetsTheDayOfTheLastOne();
    void replayIntervalFollowsTheRate_data();
    void replayIntervalFollowsTheRate();
    void aFullDiskEndsTheRecordingWithAMessage();
    void aFileThatCannotBeOpenedIsReported();

  private:
    QString Path(const char* name) const { return dir_->filePath(QLatin1String(name)); }
    QAction* Action(const char* name) const { return harness_->Action(name); }
    nmea::TestFileController& Files() const { return harness_->TestFiles(); }
    // Runs the event loop, so the real test timer must fire by itself. ReplayToTheEnd drives both
    // timers by hand instead and does not depend on the interval.
    void WaitForReplayEnd() { QTRY_VERIFY_WITH_TIMEOUT(!Files().Replaying(), 10000); }
    // The replay and the assembly ticks in turn until the end of the file stops the replay.
    void ReplayToTheEnd() {
        // The bound of 1000 rounds turns a replay that never ends into a failure instead of a
        // hang. The assembly timer is checked in each round because the tick that reaches the end
        // of the file stops it as well.
        for (int i = 0; i < 1000 && Files().Replaying(); ++i) {
            Tick(harness_->testtimer);
            if (harness_->rectimer.isActive()) {
                Tick(harness_->rectimer);
            }
        }
        QVERIFY(!Files().Replaying());
    }
    // Waits until the port has delivered `bytes` more bytes into CommBuffer than it held.
    void WaitForBytes(std::size_t before, qsizetype bytes) {
        // New bytes land behind whatever the last assembly tick left in the buffer, so the target
        // is the old size plus the bytes sent.
        QTRY_VERIFY_WITH_TIMEOUT(harness_->context.assembler.CommBuffer().size() >=
                                     before + static_cast<std::size_t>(bytes),
                                 5000);
    }

    // Declared before harness_ so that, with members destroyed in reverse order, the directory
    // also outlives the harness when cleanup() has not reset them.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<NmeaHarness> harness_;
};

// Cancelling both dialogs is enough here, as only the recorded requests matter: recording must ask
// for a save dialog and replay for an open dialog, with the same filter and extension.
void TestFileControllerTest::bothDialogsAskForTestFiles() {
    harness_->dialogs.QueueCancel();
    harness_->dialogs.QueueCancel();
    Action("t_output")->trigger();
    Action("t_input")->trigger();
    const auto& calls = harness_->dialogs.FileDialogs();
    // A wrong count ends the test here, before calls[0] and calls[1] are read.
    QCOMPARE(calls.size(), std::size_t{2});
    QCOMPARE(calls[0].kind, ui::FileDialogCall::Kind::Save);
    QCOMPARE(calls[1].kind, ui::FileDialogCall::Kind::Open);
    for (const ui::FileDialogCall& call : calls) {
        QCOMPARE(call.request.filter, QStringLiteral("Testfiles (*.TST)|*.TST"));
        QCOMPARE(call.request.defaultExtension, QStringLiteral("TST"));
        QVERIFY(call.request.fileName.isEmpty());
        QVERIFY(call.request.hideReadOnly);
    }
}

void TestFileControllerTest::cancelChangesNothing() {
    harness_->dialogs.QueueCancel();
    Action("t_output")->trigger();
    QVERIFY(!Files().Recording());
    // Qt toggles a checkable action as it is triggered, so after a cancel the controller has to
    // take the check mark back.
    QVERIFY(!Action("t_output")->isChecked());
    QVERIFY(Action("t_input")->isEnabled());
    harness_->dialogs.QueueCancel();
    Action("t_input")->trigger();
    QVERIFY(!Files().Replaying());
    QVERIFY(!harness_->testtimer.isActive());
    QVERIFY(harness_->dialogs.Messages().empty());
}

// Calls the two opening methods directly, without the menu, to check their return values: false
// after a cancel, true once the file is in use.
void TestFileControllerTest::startHalvesTellWhetherTheyStarted() {
    WriteFile(Path("PLAY.TST"), "$GPGSV,1*00\r\n");
    harness_->dialogs.QueueCancel();
    QVERIFY(!Files().TestFileOpenForRecording());
    harness_->dialogs.QueueFile(Path("REC.TST"));
    QVERIFY(Files().TestFileOpenForRecording());
    QVERIFY(Files().Recording());
    // Recording and replay exclude each other, so the recording has to end before the replay half
    // begins.
    Files().StopRecording();

    harness_->dialogs.QueueCancel();
    QVERIFY(!Files().TestFileOpenForReplay());
    harness_->dialogs.QueueFile(Path("PLAY.TST"));
    QVERIFY(Files().TestFileOpenForReplay());
    QVERIFY(Files().Replaying());
    Files().StopReplay();
    // REC.TST did not exist before, so no overwrite question was due either.
    QVERIFY(harness_->dialogs.Messages().empty());
}

void TestFileControllerTest::anExistingFileIsOverwrittenOnlyAfterYes() {
    WriteFile(Path("OLD.TST"), "$GPRMC,old*00\r\n");
    harness_->dialogs.QueueFile(Path("OLD"));  // the dialog adds the extension
    harness_->dialogs.QueueAnswer(ui::Answer::No);
    Action("t_output")->trigger();
    QCOMPARE(harness_->dialogs.MessageTexts(), QStringList{"Testfile exists, overwrite?"});
    QVERIFY(harness_->dialogs.Messages().front().beep);
    QCOMPARE(harness_->dialogs.Messages().front().buttons, ui::Buttons::YesNo);
    QVERIFY(!Files().Recording());
    QCOMPARE(ReadFile(Path("OLD.TST")), QByteArray("$GPRMC,old*00\r\n"));

    harness_->dialogs.QueueFile(Path("OLD.TST"));
    harness_->dialogs.QueueAnswer(ui::Answer::Yes);
    Action("t_output")->trigger();
    QVERIFY(Files().Recording());
    // The old contents go as soon as recording starts, not when the first sentence arrives.
    QCOMPARE(ReadFile(Path("OLD.TST")), QByteArray());
    Action("t_output")->trigger();
    QVERIFY(!Files().Recording());
}

void TestFileControllerTest::recordingLocksReplayAndSimulator() {
    harness_->dialogs.QueueFile(Path("REC.TST"));
    Action("t_output")->trigger();
    QVERIFY(Action("t_output")->isChecked());
    // The active action stays enabled because triggering it again is how the user stops the
    // recording.
    QVERIFY(Action("t_output")->isEnabled());
    QVERIFY(!Action("t_input")->isEnabled());
    QVERIFY(!Action("t_simulate")->isEnabled());
    QVERIFY(harness_->context.assembler.TestRecording());

    Action("t_output")->trigger();
    QVERIFY(!Action("t_output")->isChecked());
    QVERIFY(Action("t_input")->isEnabled());
    QVERIFY(Action("t_simulate")->isEnabled());
    QVERIFY(!harness_->context.assembler.TestRecording());
}

void TestFileControllerTest::recordThroughTheSerialPortThenReplay() {
    if (!PtyPair::Available()) {
        QSKIP("socat is not installed");
    }
    PtyPair pty;
    QVERIFY(pty.StartWithReceiver());
    app::AppContext& context = harness_->context;
    context.settings.Device1 = pty.programEnd.toStdString();
    context.settings.RThreshold = 1;
    // A fixed clock for sentences that carry no time of their own. The replay below runs with a
    // different one, which shows whose clock the fix time came from.
    context.decoders.LocalTime = [] { return nmea::LocalDateTime{2026, 7, 4, 9, 8, 7}; };

    // Recording may start before communication and stays on after it stops.
    harness_->dialogs.QueueFile(Path("VOYAGE"));
    Action("t_output")->trigger();
    QVERIFY(Files().Recording());
    QVERIFY(harness_->serial->StartCommunication());
    // The GSV sentence takes 70 bytes with its line end, so the first 100 bytes also hold 30 of
    // the RMC and break off inside its longitude, after "N,011".
    pty.Send(kStream.left(100));
    // A sentence split across two assembly ticks: the rest is sent once a tick holds it open.
    WaitForBytes(0, 100);
    Tick(harness_->rectimer);
    QVERIFY(context.assembler.InSentence() &&
            context.assembler.SentenceText().starts_with("$GPRMC"));
    // Measured after the tick, which has already taken bytes out of the buffer; the size before
    // the tick would make the next wait expect too much.
    const std::size_t held = context.assembler.CommBuffer().size();
    pty.Send(kStream.mid(100));
    WaitForBytes(held, kStream.size() - 100);
    Tick(harness_->rectimer);
    // The RMA is the last decoded type in the stream, so its count shows that the split RMC did
    // not hold up what follows.
    QCOMPARE(context.counters.RMA.Received, 1);
    harness_->serial->StopCommunication();
    QVERIFY(Files().Recording());
    QCOMPARE(ReadFile(Path("VOYAGE.TST")), kRecorded);  // on disk before the file is closed
    Action("t_output")->trigger();
    QVERIFY(!Files().Recording());

    // Taken before the reset below. Without that reset the comparison after the replay could pass
    // on values left from the live run.
    const QStringList live = Values(context);
    const nmea::SentenceCounters liveCounters = context.counters;
    context.nav = nmea::NavState{};
    context.settings.CurLat = context.settings.CurLon = 0.0f;
    context.go = nav::GotoRequest{};
    context.counters = nmea::SentenceCounters{};
    context.decoders.LocalTime = [] { return nmea::LocalDateTime{2027, 1, 2, 3, 4, 5}; };
    context.settings.TestRate = 10;

    harness_->dialogs.QueueFile(Path("VOYAGE.TST"));
    Action("t_input")->trigger();
    QVERIFY(Files().Replaying());
    ReplayToTheEnd();
    QCOMPARE(harness_->dialogs.MessageTexts(), QStringList{" End of testfile"});
    QCOMPARE(Values(context), live);
    QCOMPARE(context.counters.RMC.Received, liveCounters.RMC.Received);
    QCOMPARE(context.counters.RMA.Received, liveCounters.RMA.Received);
    QCOMPARE(context.counters.GGA.Received, liveCounters.GGA.Received);
    QCOMPARE(context.counters.VTG.Received, liveCounters.VTG.Received);
    QCOMPARE(context.counters.RMB.Received, liveCounters.RMB.Received);
    // The RMA came last: its time and date are the computer's at replay time.
    QCOMPARE(QString::fromStdString(context.nav.FixTime), QStringLiteral("03:04:05"));
    QCOMPARE(QString::fromStdString(context.nav.FixDate), QStringLiteral("02-01-27"));
    // Stopping cleared the panel and zeroed speed and variation; the position stays.
    QVERIFY(context.labels.inputlab.empty() && context.labels.latitude.empty());
    QCOMPARE(context.nav.SpeedKnots, 0.0f);
    QCOMPARE(context.nav.GpsVariation, 0.0f);
    QVERIFY(context.settings.CurLat != 0.0f);
}

void TestFileControllerTest::anEmptyRecordingGivesAnEmptyFile() {
    harness_->dialogs.QueueFile(Path("EMPTY.TST"));
    Action("t_output")->trigger();
    // No serial communication runs here, so the test starts the assembly timer itself and lets it
    // tick once on an empty buffer.
    harness_->rectimer.start();
    Tick(harness_->rectimer);
    Action("t_output")->trigger();
    // QFile::size() is 0 for a missing file too, so the size alone would not prove that the file
    // was created.
    QVERIFY(QFile::exists(Path("EMPTY.TST")));
    QCOMPARE(QFile(Path("EMPTY.TST")).size(), 0);
}

void TestFileControllerTest::anEmptyFileEndsAtTheFirstTick() {
    WriteFile(Path("EMPTY.TST"), {});
    harness_->context.settings.TestRate = 10;  // the real timer is waited for: 100 ms
    harness_->dialogs.QueueFile(Path("EMPTY.TST"));
    Action("t_input")->trigger();
    QVERIFY(harness_->testtimer.isActive());
    QVERIFY(Action("t_input")->isChecked());
    // The timer is already running, but it can fire only once the event loop runs in
    // WaitForReplayEnd, so the spy misses no tick.
    QSignalSpy ticks(&harness_->testtimer, &QTimer::timeout);
    WaitForReplayEnd();
    QCOMPARE(ticks.count(), 1);
    QCOMPARE(harness_->dialogs.MessageTexts(), QStringList{" End of testfile"});
    QVERIFY(harness_->dialogs.Messages().front().beep);
    QVERIFY(!harness_->testtimer.isActive());
    QVERIFY(!harness_->rectimer.isActive());
    QVERIFY(!Action("t_input")->isChecked());
    QVERIFY(Action("t_output")->isEnabled());
    QVERIFY(Action("c_start")->isEnabled());
}

void TestFileControllerTest::replayFeedsOneLinePerTickAndLocksTheOtherSources() {
    QByteArray lines = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\n";
    // Twenty-one lines in all, while the test consumes two: the file must not reach its end before
    // the user's stop is tested.
    for (int i = 0; i < 20; ++i) {
        lines += "$GPVTG,055.7,T,035.4,M,006.5,N,012.0,K*48\n";
    }
    WriteFile(Path("LF.TST"), lines);
    app::AppContext& context = harness_->context;
    context.settings.TestRate = 3;
    // Set to a nonzero value so that the zero checked after the stop is the stop's doing.
    context.nav.GpsVariation = 3.0f;
    harness_->dialogs.QueueFile(Path("LF.TST"));
    Action("t_input")->trigger();
    QCOMPARE(harness_->testtimer.interval(), 333);
    QVERIFY(harness_->rectimer.isActive());
    QVERIFY(Action("t_input")->isChecked());
    QVERIFY(Action("t_input")->isEnabled());
    QVERIFY(!Action("t_output")->isEnabled());
    QVERIFY(!Action("t_simulate")->isEnabled());
    QVERIFY(!Action("c_start")->isEnabled());

    // One call moves exactly one line into the buffer, and its bare LF arrives there as CR LF.
    Files().ReplayTick();
    QCOMPARE(QString::fromStdString(std::string(context.assembler.CommBuffer())),
             QStringLiteral("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n"));
    QCOMPARE(QString::fromStdString(context.labels.inputlab), QStringLiteral("Test"));
    Files().ReplayTick();
    Tick(harness_->rectimer);
    // Two replay ticks before a single assembly tick: one assembly pass handles all complete
    // sentences waiting in the buffer.
    QCOMPARE(context.counters.VTG.Received, 2);  // LF alone ends a line

    Action("t_input")->trigger();  // stopped by the user
    QVERIFY(!Files().Replaying());
    QVERIFY(!harness_->testtimer.isActive());
    QVERIFY(context.labels.inputlab.empty() && context.labels.course.empty());
    QCOMPARE(context.nav.SpeedKnots, 0.0f);
    QCOMPARE(context.nav.GpsVariation, 0.0f);
    QVERIFY(Action("t_output")->isEnabled());
    QVERIFY(Action("t_simulate")->isEnabled());
    QVERIFY(Action("c_start")->isEnabled());
    // A stop by the user gives no message, unlike the end of the file.
    QVERIFY(harness_->dialogs.Messages().empty());
}

// A GGA takes the day of the last RMC of its own input: the next replay starts without one.
void TestFileControllerTest::aNewReplayForgetsTheDayOfTheLastOne() {
    WriteFile(Path("RMC.TST"),
              "$GPRMC,120000,A,5227.000,N,00433.000,E,5.0,10.0,130626,1.0,W*00\r\n"
              "$GPGGA,120001,5227.000,N,00433.000,E,1,08,0.9,1.0,M,46.9,M,,*00\r\n");
    WriteFile(Path("GGA.TST"),
              "$GPGGA,120002,5227.000,N,00433.000,E,1,08,0.9,1.0,M,46.9,M,,*00\r\n");
    app::AppContext& context = harness_->context;
    // The day the second replay has to fall back on. The first file's RMC carries 130626, read as
    // day, month, year, so its GGA gets 13-06-26; the second file has no RMC and gets 01-01-27
    // from this clock.
    context.decoders.UtcTime = [] { return nmea::LocalDateTime{2027, 1, 1, 12, 0, 2}; };
    context.settings.TestRate = 10;
    std::vector<std::string> dates;
    for (const char* file : {"RMC.TST", "GGA.TST"}) {
        harness_->dialogs.QueueFile(Path(file));
        Action("t_input")->trigger();
        // The replay has to be over before the next round, since triggering t_input during a
        // replay stops it instead of opening a file.
        ReplayToTheEnd();
        dates.push_back(context.nav.FixDate);
    }
    QCOMPARE(harness_->dialogs.MessageTexts(),
             (QStringList{QStringLiteral(" End of testfile"), QStringLiteral(" End of testfile")}));
    QCOMPARE(QString::fromStdString(dates[0]), QStringLiteral("13-06-26"));
    QCOMPARE(QString::fromStdString(dates[1]), QStringLiteral("01-01-27"));
}

void TestFileControllerTest::replayIntervalFollowsTheRate_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("interval");
    QTest::newRow("1") << 1 << 1000;
    QTest::newRow("3") << 3 << 333;
    // The interval is 1000 ms divided by the rate, rounded to nearest: 1000 / 6 = 166.7 gives 167.
    QTest::newRow("6") << 6 << 167;
    QTest::newRow("10") << 10 << 100;
    // A rate of 0 cannot be divided by and counts as one line per second.
    QTest::newRow("0 from a damaged file") << 0 << 1000;
    // 1000 / 5000 = 0.2 would round to 0, and a QTimer with interval 0 fires on every pass of the
    // event loop, so 1 ms is the lower limit.
    QTest::newRow("beyond a thousand") << 5000 << 1;
}

void TestFileControllerTest::replayIntervalFollowsTheRate() {
    QFETCH(int, rate);
    QFETCH(int, interval);
    QCOMPARE(nmea::TestFileController::ReplayInterval(rate), interval);
}

void TestFileControllerTest::aFullDiskEndsTheRecordingWithAMessage() {
    // A disk that is full from the first byte on.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), Path("FULL.TST")));
    harness_->dialogs.QueueFile(Path("FULL.TST"));
    // The link makes the file name exist already, so the overwrite question comes first and needs
    // a Yes.
    harness_->dialogs.QueueAnswer(ui::Answer::Yes);
    Action("t_output")->trigger();
    // Opening /dev/full succeeds; only writing to it fails, with ENOSPC. The recording therefore
    // starts normally and breaks off at the first sentences.
    QVERIFY(Files().Recording());
    harness_->context.assembler.Append("$GPRMC,1*00\r\n$GPRMC,2*00\r\n");
    harness_->context.assembler.AssembleSentences();
    // Waits with the event loop running, so the test holds whether the recording ends within the
    // failed write or shortly after it.
    QTRY_VERIFY(!Files().Recording());
    QCOMPARE(harness_->dialogs.MessageTexts(),
             (QStringList{"Testfile exists, overwrite?",
                          Path("FULL.TST") + ": " + ui::SystemErrorText(ENOSPC)}));
    QVERIFY(!Action("t_output")->isChecked());
    QVERIFY(Action("t_input")->isEnabled());
}

void TestFileControllerTest::aFileThatCannotBeOpenedIsReported() {
    // The directory "none" does not exist, so the file cannot be created and the system reports
    // ENOENT.
    harness_->dialogs.QueueFile(Path("none/REC.TST"));
    Action("t_output")->trigger();
    QVERIFY(!Files().Recording());
    QVERIFY(!Action("t_output")->isChecked());
    // Goes past the dialog and hands the path straight to the controller, which must return false
    // and report the error itself.
    QVERIFY(!Files().StartReplay(Path("NONE.TST")));
    QVERIFY(!Action("t_input")->isChecked());
    QCOMPARE(harness_->dialogs.MessageTexts(),
             (QStringList{Path("none/REC.TST") + ": " + ui::SystemErrorText(ENOENT),
                          Path("NONE.TST") + ": " + ui::SystemErrorText(ENOENT)}));
}

// Supplies main() with the application object that the actions and timers need. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestFileControllerTest)
#include "test_file_controller_test.moc"
