/*
 * Runs serial input end to end through a pseudo-terminal pair: bytes sent at the receiver end are
 * read by the window's serial port, collected in the assembler's CommBuffer and decoded on a tick
 * of rectimer, after which the tests read the panel labels and the sentence counters. The usual
 * order is to start the pair, start the window, fill in the settings, trigger c_start, stop
 * rectimer, and only then send. Other tests cover settings that make the start fail, settings that
 * must reach the device, and a receiver that disappears and returns.
 */
#include <QAction>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <termios.h>

#include <cstring>
#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "nmea/widgets/serial_input.h"
#include "tests/nmea/widgets/pty_pair.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/scripted_dialogs.h"

namespace {

// The RMC is 70 bytes long and the VTG 43, CR LF included; the tests wait for such byte counts.
// Their courses differ (84.4 against 54.7), so the panel shows which of the two was decoded last.
const char kRmc[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
const char kVtg[] = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n";
const QString kCommFailure = QStringLiteral("Comm settings not correct, please run setup");

}  // namespace

class SerialInputTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void receivesFixThroughPseudoTerminal();
    void stopClearsThePanel();
    void captureGetsACopyWhileOn();
    void theSerialPathObeysTheSameBound();
    void vanishedReceiverIsReportedOnceAndReopened();
    void badSettingsFail_data();
    void badSettingsFail();
    void portTakesTheSettings_data();
    void portTakesTheSettings();

  private:
    void StartWindow();
    QLabel* Label(const char* name) const;
    QAction* Action(const char* name) const;
    QTimer* RecTimer() const;
    bool StartPty();
    // From here on the test ticks the assembly itself, once the port has delivered the bytes.
    void TickTheAssemblyByHand();
    // Waits until CommBuffer holds at least `bytes` bytes, then runs one assembly tick.
    void AssembleOnce(std::size_t bytes);

    // The window is built on the context and the dialogs, so both are declared before it and
    // released after it.
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ui::ScriptedDialogs> dialogs_;
    std::unique_ptr<app::AppContext> context_;
    std::unique_ptr<app::MainWindow> window_;
    std::unique_ptr<PtyPair> pty_;
};

void SerialInputTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    // Set before the context and the window are built, so that whatever reads it finds a path in
    // this test's own empty directory.
    qputenv("VOYAGO_INI", dir_->filePath(QStringLiteral("GPS.ini")).toLocal8Bit());
    dialogs_ = std::make_unique<ui::ScriptedDialogs>();
    context_ = std::make_unique<app::AppContext>();
}

void SerialInputTest::cleanup() {
    // A test that skips because the pair did not start never created a window, yet cleanup() still
    // runs.
    if (window_) {
        window_->close();
    }
    // The window goes before the pair: were socat stopped first, a port still open would lose its
    // device and could report a vanished receiver.
    window_.reset();
    pty_.reset();
    // Checked after the window has closed, so that a dialog raised by closing counts too, and
    // before dialogs_ is released.
    QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_);
    context_.reset();
    dialogs_.reset();
    dir_.reset();
}

// Tests write their settings into the context after this call and before c_start, which opens the
// port with them.
void SerialInputTest::StartWindow() {
    window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
    window_->StartUp("", app::StartUpOptions{false});
}

QLabel* SerialInputTest::Label(const char* name) const {
    return window_->findChild<QLabel*>(QString::fromLatin1(name));
}

QAction* SerialInputTest::Action(const char* name) const {
    return window_->Menu().Action(QString::fromLatin1(name));
}

QTimer* SerialInputTest::RecTimer() const {
    return window_->findChild<QTimer*>(QStringLiteral("rectimer"));
}

// False when socat is missing, and also when the pair's two links do not appear in time.
bool SerialInputTest::StartPty() {
    if (!PtyPair::Available()) {
        return false;
    }
    pty_ = std::make_unique<PtyPair>();
    return pty_->Start();
}

void SerialInputTest::TickTheAssemblyByHand() {
    // c_start sets this timer running, so the call belongs after it. A tick of its own could
    // otherwise empty CommBuffer between the arrival of the bytes and the check that counts them.
    RecTimer()->stop();
}

void SerialInputTest::AssembleOnce(std::size_t bytes) {
    // The count is a minimum for all that waits in CommBuffer, not just for the last Send(). On a
    // timeout the macro returns from this helper only: no tick is run, and the calling test goes
    // on, already marked as failed.
    QTRY_VERIFY_WITH_TIMEOUT(context_->assembler.CommBuffer().size() >= bytes, 5000);
    Tick(*RecTimer());
}

void SerialInputTest::receivesFixThroughPseudoTerminal() {
    if (!StartPty()) {
        QSKIP("socat is not installed");
    }
    StartWindow();
    context_->settings.Device1 = pty_->programEnd.toStdString();
    Action("c_start")->trigger();
    QVERIFY2(dialogs_->Messages().empty(), qPrintable(dialogs_->MessageTexts().join('\n')));
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("GPS"));
    QVERIFY(!Action("c_start")->isEnabled());
    QVERIFY(!Action("t_input")->isEnabled());
    QVERIFY(Action("c_stop")->isEnabled());
    QVERIFY(RecTimer()->isActive());
    TickTheAssemblyByHand();
    QVERIFY(pty_->OpenReceiver());

    // A whole VTG and the first half of the RMC: the VTG is decoded, the RMC waits for its end.
    const QByteArray rmc(kRmc);
    // 43 bytes of VTG and 30 of RMC make 73. The cut falls inside the longitude, after "011" of
    // "01131.000", so the rest is useless unless the first half was kept.
    const QByteArray first = QByteArray(kVtg) + rmc.left(30);
    pty_->Send(first);
    AssembleOnce(static_cast<std::size_t>(first.size()));
    QCOMPARE(Label("course")->text(), QString::fromUtf8("54.7\u00b0 T"));
    QVERIFY(Label("latitude")->text().isEmpty());
    QCOMPARE(context_->counters.RMC.Received, 0);

    // The remaining 40 bytes complete the sentence. One received and none discarded shows that the
    // halves were joined and not counted as two broken sentences.
    pty_->Send(rmc.mid(30));
    AssembleOnce(static_cast<std::size_t>(rmc.size() - 30));
    QCOMPARE(context_->counters.RMC.Received, 1);
    QCOMPARE(context_->counters.RMC.Discarded, 0);
    // 4807.038 is split into 48 degrees and 07.038 minutes. The longitude keeps its three-digit
    // degrees but shows two decimals where the latitude shows three.
    QCOMPARE(Label("latitude")->text(), QString::fromUtf8("48\u00b007.038'N"));
    QCOMPARE(Label("longitude")->text(), QString::fromUtf8("011\u00b031.00'E"));
    QCOMPARE(Label("tijd")->text(), QStringLiteral("12:35:19"));
    QCOMPARE(Label("datum")->text(), QStringLiteral("23-03-94"));
    // The RMC's course replaces the 54.7 that the VTG had put on the panel.
    QCOMPARE(Label("course")->text(), QString::fromUtf8("84.4\u00b0 T"));
    QCOMPARE(Label("speed")->text(), QStringLiteral("22.4 Kts"));
    QCOMPARE(context_->counters.VTG.Received, 1);

    // A serial sentence ends with CR LF: a line feed alone ends nothing (only the network
    // sources take one), so the VTG still waits for its end.
    const QByteArray lineFeedOnly = QByteArray(kVtg).replace("\r\n", "\n");
    pty_->Send(lineFeedOnly);
    AssembleOnce(static_cast<std::size_t>(lineFeedOnly.size()));
    QCOMPARE(context_->counters.VTG.Received, 1);
    QCOMPARE(context_->counters.VTG.Discarded, 0);
}

void SerialInputTest::stopClearsThePanel() {
    if (!StartPty()) {
        QSKIP("socat is not installed");
    }
    StartWindow();
    context_->settings.Device1 = pty_->programEnd.toStdString();
    Action("c_start")->trigger();
    QVERIFY(window_->Serial().IsOpen());
    TickTheAssemblyByHand();
    QVERIFY(pty_->OpenReceiver());
    pty_->Send(kRmc);
    AssembleOnce(std::strlen(kRmc));
    // The panel must hold a fix first, or the empty labels checked after the stop would prove
    // nothing.
    QVERIFY(!Label("latitude")->text().isEmpty());

    Action("c_stop")->trigger();
    QVERIFY(!window_->Serial().IsOpen());
    QVERIFY(!RecTimer()->isActive());
    for (const char* name :
         {"inputlab", "latitude", "longitude", "tijd", "datum", "course", "speed"}) {
        QVERIFY2(Label(name)->text().isEmpty(), name);
    }
    // The navigation data itself is cleared, not just the labels that show it.
    QCOMPARE(context_->nav.SpeedKnots, 0.0f);
    QCOMPARE(context_->counters.RMC.Received, 1);  // only the next start resets the counters
    QVERIFY(Action("c_start")->isEnabled());
    QVERIFY(Action("t_input")->isEnabled());
    QVERIFY(!Action("c_stop")->isEnabled());
}

void SerialInputTest::captureGetsACopyWhileOn() {
    if (!StartPty()) {
        QSKIP("socat is not installed");
    }
    StartWindow();
    context_->settings.Device1 = pty_->programEnd.toStdString();
    context_->settings.RThreshold = 1000;  // far more than is sent: the poll delivers it
    Action("c_start")->trigger();
    TickTheAssemblyByHand();
    QVERIFY(pty_->OpenReceiver());
    context_->CaptureOn = true;
    pty_->Send(kVtg);
    // The copy is made when the port delivers the bytes, since no assembly tick has run yet.
    // Waiting here also matters for the next step: capture switched off too early would miss bytes
    // still on their way.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(context_->CaptureBuffer),
                              QString::fromLatin1(kVtg), 5000);
    context_->CaptureOn = false;
    pty_->Send(kRmc);
    // Nothing has been assembled so far, so both sentences wait in CommBuffer: 43 + 70 = 113
    // bytes.
    AssembleOnce(std::strlen(kVtg) + std::strlen(kRmc));
    QCOMPARE(context_->counters.RMC.Received, 1);
    QCOMPARE(QString::fromStdString(context_->CaptureBuffer), QString::fromLatin1(kVtg));
}

// A receiver that sends far more than one assembly tick takes: no more than the bound waits,
// in the assembly and in the all-messages copy, and what was dropped is counted.
void SerialInputTest::theSerialPathObeysTheSameBound() {
    if (!StartPty()) {
        QSKIP("socat is not installed");
    }
    StartWindow();
    context_->settings.Device1 = pty_->programEnd.toStdString();
    context_->settings.RThreshold = 1;  // every byte read at once: the test waits for them
    context_->settings.PollInterval = 1;
    Action("c_start")->trigger();
    TickTheAssemblyByHand();
    context_->CaptureOn = true;
    QVERIFY(pty_->OpenReceiver());
    const std::size_t bound = nmea::SentenceAssembler::kMaxWaiting;
    const QByteArray line = QByteArray(kRmc);
    // Three times the bound is sent while rectimer stands still, so CommBuffer fills up and is
    // never emptied by a tick.
    std::size_t sent = 0;
    // In pieces the pseudo-terminal takes without blocking the test, which reads the port.
    while (sent < 3 * bound) {
        // Whole sentences of 70 bytes are added until 3000 is reached: 43 of them, 3010 bytes a
        // piece.
        QByteArray piece;
        while (piece.size() < 3000) {
            piece += line;
        }
        pty_->Send(piece);
        sent += static_cast<std::size_t>(piece.size());
        // Each byte sent must turn up either as waiting or as dropped, so the sum also reveals
        // bytes lost elsewhere. Waiting for it before the next piece lets the event loop read the
        // port.
        QTRY_VERIFY_WITH_TIMEOUT(
            context_->assembler.CommBuffer().size() + context_->assembler.DroppedBytes() == sent,
            5000);
        QVERIFY(context_->assembler.CommBuffer().size() <= bound);
        QVERIFY(context_->CaptureBuffer.size() <= bound);
    }
    // With no tick to drain it, the buffer ends exactly full, and everything beyond the bound was
    // dropped.
    QCOMPARE(context_->assembler.DroppedBytes(), sent - bound);
    QCOMPARE(context_->CaptureBuffer.size(), bound);
    context_->CaptureOn = false;
    Action("c_stop")->trigger();
}

void SerialInputTest::vanishedReceiverIsReportedOnceAndReopened() {
    if (!StartPty()) {
        QSKIP("socat is not installed");
    }
    StartWindow();
    context_->settings.Device1 = pty_->programEnd.toStdString();
    Action("c_start")->trigger();
    QVERIFY(window_->Serial().IsOpen());
    pty_->Stop();
    // Closing the port and showing the report are awaited separately, as the message may follow in
    // a later turn of the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->Serial().IsOpen(), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_->Messages().size(), std::size_t{1}, 5000);
    const ui::ShownMessage& report = dialogs_->Messages().front();
    QVERIFY(report.beep);
    QVERIFY2(report.text.contains(pty_->programEnd), qPrintable(report.text));
    // Communication goes on, waiting for the receiver.
    QCOMPARE(Label("inputlab")->text(), QStringLiteral("GPS"));
    QVERIFY(Action("c_stop")->isEnabled());
    // A lost receiver does not end the communication: the panel still says GPS and c_stop stays
    // enabled, while the fix is marked as waiting.
    QVERIFY(context_->fix.IsWaiting());

    QTimer& reopen = window_->Serial().RetryTimer();
    QVERIFY(reopen.isActive());
    Tick(reopen);  // the receiver is still away: tried again later, not reported again
    QVERIFY(!window_->Serial().IsOpen());
    QVERIFY(reopen.isActive());
    // A failed attempt lengthens the interval. It is checked from below only, since the timer is
    // live and may already have fired by itself during the waits above.
    QVERIFY(reopen.interval() >= 2000);

    // PtyPair keeps its temporary directory between runs, so the new link has the old path and
    // Device1 still fits.
    QVERIFY(pty_->StartWithReceiver());  // plugged in again, at the same device
    Tick(reopen);
    QVERIFY(window_->Serial().IsOpen());
    QVERIFY(!context_->fix.IsWaiting());
    // rectimer has been running since c_start in this test, so it is stopped before the bytes that
    // AssembleOnce() counts are sent.
    TickTheAssemblyByHand();
    pty_->Send(kRmc);
    AssembleOnce(std::strlen(kRmc));
    QCOMPARE(context_->counters.RMC.Received, 1);
    QCOMPARE(dialogs_->Messages().size(), std::size_t{1});

    // Once per loss, not once per session: after a successful reopening the next loss is reported
    // again.
    pty_->Stop();
    QTRY_COMPARE_WITH_TIMEOUT(dialogs_->Messages().size(), std::size_t{2}, 5000);
    // Stopping while the receiver is away must also cancel the pending attempt, or the port could
    // open again after the user had stopped it.
    Action("c_stop")->trigger();
    QVERIFY(!reopen.isActive());
    QVERIFY(!context_->fix.IsWaiting());
}

// Each row spoils a single setting. The field names are matched by the if chain in
// badSettingsFail(), where any name it does not list ends up in Port.
void SerialInputTest::badSettingsFail_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("absent port") << "Device1"
                                 << "/nonexistent/voyago-tty";
    QTest::newRow("baud rate") << "Baudrate"
                               << "4801";
    QTest::newRow("parity") << "Parity"
                            << "X";
    QTest::newRow("data bits") << "Bits"
                               << "9";
    QTest::newRow("port number") << "Port"
                                 << "7";
}

void SerialInputTest::badSettingsFail() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    const bool usePty = StartPty();  // a good port, so that only the bad setting can fail
    StartWindow();
    settings::AppSettings& s = context_->settings;
    // This test does not skip when the pair cannot start: the absent device then makes the start
    // fail with the same message.
    s.Device1 = usePty ? pty_->programEnd.toStdString() : "/nonexistent/voyago-tty";
    const std::string text = value.toStdString();
    if (field == "Device1") {
        s.Device1 = text;
    } else if (field == "Baudrate") {
        s.Baudrate = text;
    } else if (field == "Parity") {
        s.Parity = text;
    } else if (field == "Bits") {
        s.Bits = text;
    } else {
        s.Port = text;
    }
    // A count other than zero beforehand, so that the zero checked below shows that even a failed
    // start resets the counters.
    context_->counters.GGA.Received = 5;

    Action("c_start")->trigger();

    QCOMPARE(dialogs_->MessageTexts(), QStringList{kCommFailure});
    QVERIFY(dialogs_->Messages().front().beep);
    // A refused start leaves nothing running, and the menu offers c_start and the replay again.
    // This differs from a receiver lost later on, where the communication stays on and the port is
    // retried.
    QVERIFY(!window_->Serial().IsOpen());
    QVERIFY(!RecTimer()->isActive());
    QVERIFY(Label("inputlab")->text().isEmpty());
    QCOMPARE(context_->counters.GGA.Received, 0);
    QVERIFY(Action("c_start")->isEnabled());
    QVERIFY(Action("t_input")->isEnabled());
    QVERIFY(!Action("c_stop")->isEnabled());
}

// Each row pairs the settings as text and numbers with what the port object and the device must
// then report. Between them the rows cover handshake 0 (none), 1 (software) and 2 (hardware), and
// show that both "Y" and "E" mean even parity.
void SerialInputTest::portTakesTheSettings_data() {
    QTest::addColumn<QString>("baudrate");
    QTest::addColumn<QString>("parity");
    QTest::addColumn<QString>("bits");
    QTest::addColumn<QString>("stopBits");
    QTest::addColumn<int>("handshake");
    QTest::addColumn<int>("buffer");
    QTest::addColumn<int>("qtParity");
    QTest::addColumn<int>("qtFlow");
    QTest::addColumn<int>("speed");  // the termios speed code
    // Only what the pseudo-terminal keeps of the line settings can be read from the device
    // itself: it forces 8 bits without parity, but keeps the odd-parity, stop-bit, speed and
    // handshake flags.
    QTest::newRow("defaults") << "4800"
                              << "N"
                              << "8"
                              << "1" << 0 << 1024 << int(QSerialPort::NoParity)
                              << int(QSerialPort::NoFlowControl) << int(B4800);
    QTest::newRow("Y is even") << "9600"
                               << "Y"
                               << "7"
                               << "2" << 1 << 512 << int(QSerialPort::EvenParity)
                               << int(QSerialPort::SoftwareControl) << int(B9600);
    QTest::newRow("E") << "2400"
                       << "E"
                       << "7"
                       << "1" << 2 << 4096 << int(QSerialPort::EvenParity)
                       << int(QSerialPort::HardwareControl) << int(B2400);
    QTest::newRow("O") << "110"
                       << "O"
                       << "7"
                       << "1" << 2 << 64 << int(QSerialPort::OddParity)
                       << int(QSerialPort::HardwareControl) << int(B110);
}

void SerialInputTest::portTakesTheSettings() {
    QFETCH(QString, baudrate);
    QFETCH(QString, parity);
    QFETCH(QString, bits);
    QFETCH(QString, stopBits);
    QFETCH(int, handshake);
    QFETCH(int, buffer);
    QFETCH(int, qtParity);
    QFETCH(int, qtFlow);
    QFETCH(int, speed);
    if (!StartPty()) {
        QSKIP("socat is not installed");
    }
    StartWindow();
    settings::AppSettings& s = context_->settings;
    s.Device1 = pty_->programEnd.toStdString();
    s.Baudrate = baudrate.toStdString();
    s.Parity = parity.toStdString();
    s.Bits = bits.toStdString();
    s.StopBits = stopBits.toStdString();
    s.Handshake = static_cast<int16_t>(handshake);
    s.Buffer = static_cast<int16_t>(buffer);
    Action("c_start")->trigger();
    QVERIFY2(dialogs_->Messages().empty(), qPrintable(dialogs_->MessageTexts().join('\n')));
    // The port object is asked first, because it remembers values the pseudo-terminal does not
    // keep: the 7 data bits of three rows can be confirmed only here.
    const QSerialPort& port = window_->Serial().Port();
    QVERIFY(port.isOpen());

    QCOMPARE(int(port.parity()), qtParity);
    QCOMPARE(int(port.flowControl()), qtFlow);
    QCOMPARE(port.readBufferSize(), qint64(buffer));
    QCOMPARE(int(port.dataBits()), bits.toInt());
    QCOMPARE(int(port.stopBits()),
             stopBits == "2" ? int(QSerialPort::TwoStop) : int(QSerialPort::OneStop));

    termios line{};
    // Read through the port's own open handle, so these are the flags in force on the device and
    // not what the port object remembers.
    QCOMPARE(tcgetattr(port.handle(), &line), 0);
    QCOMPARE(int(cfgetispeed(&line)), speed);
    // This flag is clear for no parity as well as for even parity; only the port.parity() check
    // above tells those two apart.
    QCOMPARE(bool(line.c_cflag & PARODD), qtParity == int(QSerialPort::OddParity));
    QCOMPARE(bool(line.c_cflag & CSTOPB), stopBits == "2");
    // Hardware handshake sets CRTSCTS alone and software handshake sets IXON and IXOFF together.
    // Each flag is compared in every row, so one left on by mistake fails too.
    QCOMPARE(bool(line.c_cflag & CRTSCTS), handshake == 2);
    QCOMPARE(bool(line.c_iflag & IXON), handshake == 1);
    QCOMPARE(bool(line.c_iflag & IXOFF), handshake == 1);
}

QTEST_MAIN(SerialInputTest)
#include "serial_input_test.moc"
