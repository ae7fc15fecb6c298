// The NMEA output end to end on loopback and through a pseudo-terminal: the program's own
// windows and timers, real sockets and a real serial device.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QMdiSubWindow>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <memory>
#include <string>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "nav/widgets/goto_window.h"
#include "nmea/checksum.h"
#include "nmea/decoders.h"
#include "nmea/widgets/nmea_output.h"
#include "tests/nmea/widgets/free_port.h"
#include "tests/nmea/widgets/main_window_session.h"
#include "tests/nmea/widgets/pty_pair.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/mdi_windows.h"
#include "ui/scripted_dialogs.h"

namespace {

const QString kSample = QStringLiteral(VOYAGO_TEST_DATA "/../../samples/IJMUIDEN.TST");
// Off Egmond aan Zee, where the sample voyage is bound.
constexpr float kEgmondLat = 52.6166667f;
constexpr float kEgmondLon = 4.55f;

QList<QByteArray> LinesOf(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast();
    }
    return lines;
}

// Every line as NMEA 0183 allows it on the wire: CR LF, a right checksum, at most 82 characters.
bool OnTheWire(const QList<QByteArray>& lines, QString& fault) {
    for (const QByteArray& line : lines) {
        if (!line.endsWith('\r') || line.size() + 1 > 82 ||
            !nmea::ChecksumMatches(line.chopped(1).toStdString())) {
            fault = QString::fromLatin1(line);
            return false;
        }
    }
    return true;
}

// A client that connects and never reads, with the smallest receive window the kernel gives.
class SilentClient {
  public:
    explicit SilentClient(quint16 port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int small = 1024;
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SilentClient() { ::close(fd_); }
    bool Connected() const { return connected_; }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

}  // namespace

class NmeaOutputTest : public QObject, private MainWindowSession {
    Q_OBJECT

  private slots:
    void init() { OpenSession(); }
    void cleanup() { CloseSession(); }

    void replayWithAGotoReachesTcpClients();
    void silentClientIsDroppedWhileOthersGoOn();
    void seventeenthClientIsRefused();
    void udpDatagramsCarryTheRepeatedInput();
    void serialOutputIsReportedOnceAndReopened();
    void missingSerialDeviceIsToldOnceAndTried();
    void settingsThatCannotWorkAreReported();

  private:
    void StartWindow(const char* to, const QString& portOrDevice, bool repeat);
    QTimer& MainTimer(const char* name) const {
        return *window_->findChild<QTimer*>(QString::fromLatin1(name));
    }
    nmea::NmeaOutput& Output() const { return window_->Output(); }
    QWidget* GotoWindow() const {
        return ui::FindMdiWindow(*window_->MdiArea(), QStringLiteral("gpsgoto"));
    }
};

// The output as the setup dialog's "&Ok" applies it.
void NmeaOutputTest::StartWindow(const char* to, const QString& portOrDevice, bool repeat) {
    window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
    window_->StartUp("", app::StartUpOptions{false});
    settings::AppSettings& s = context_->settings;
    s.OutputTo = to;
    (std::string(to) == "Serial" ? s.OutputDevice : s.OutputPort) = portOrDevice.toStdString();
    s.OutputHost = "127.0.0.1";
    s.OutputRepeat = repeat;
    MainTimer("rectimer").stop();  // the test assembles when it has fed the replay
    Output().Apply();
}

void NmeaOutputTest::replayWithAGotoReachesTcpClients() {
    StartWindow("TCP", QString::number(FreePort()), true);
    QVERIFY(Output().ServerPort() != 0);
    QTcpSocket tablet;
    tablet.connectToHost(QHostAddress::LocalHost, Output().ServerPort());
    QTRY_COMPARE(Output().Clients(), 1);
    QCOMPARE(context_->output.clients, 1);

    // The sample voyage replayed ("&Input from testfile"), steering for Egmond as a
    // waypoint's "&GoTo" would.
    dialogs_->QueueFile(kSample);
    window_->Menu().Action(QStringLiteral("t_input"))->trigger();
    QTimer& testtimer = MainTimer("testtimer");
    QVERIFY(testtimer.isActive());
    testtimer.stop();  // the test ticks it
    context_->go.GotoLat = kEgmondLat;
    context_->go.GotoLon = kEgmondLon;
    Tick(MainTimer("Timer1"));  // opens gpsgoto, which starts steering
    QVERIFY(GotoWindow() != nullptr);
    QTimer* gotoTimer = GotoWindow()->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(gotoTimer->isActive());

    QByteArray received;
    const int seconds = 60;
    // Ten replay lines, one assembly and one go-to update a second, for a minute of the voyage.
    for (int second = 0; second < seconds; ++second) {
        for (int line = 0; line < 10; ++line) {
            Tick(testtimer);
        }
        Tick(MainTimer("rectimer"));
        Tick(*gotoTimer);
        QTest::qWait(1);  // the second between the ticks, in which the sockets are served
        received += tablet.readAll();
    }
    QCOMPARE(context_->output.dropped, std::uint64_t{0});
    QTRY_VERIFY((received += tablet.readAll()).count("$ECXTE") == seconds);

    const QList<QByteArray> got = LinesOf(received);
    QString fault;
    QVERIFY2(OnTheWire(got, fault), qPrintable(fault));
    QVERIFY(received.count("$GPRMC") >= 20);  // the replay repeated
    QCOMPARE(received.count("$ECRMB"), seconds);
    QCOMPARE(received.count("$ECAPB"), seconds);
    // A replay is no receiver: the figures are valid, their mode says simulated.
    QVERIFY(received.contains("$ECXTE,A,A,"));
    QVERIFY(!received.contains("$ECXTE,V,"));
    QVERIFY(received.contains(",N,S*"));

    // The last RMB read back by the program's own decoding: the destination steered to.
    QByteArray rmb;
    for (const QByteArray& line : got) {
        if (line.startsWith("$ECRMB")) {
            rmb = line.chopped(1);
        }
    }
    app::AppContext reader;
    reader.settings.AcceptNmea23 = true;
    QCOMPARE(nmea::DecodeRmb(reader.decoders, rmb.toStdString()), nmea::DecodeResult::Decoded);
    QCOMPARE(reader.nav.RmbDestLat, kEgmondLat);
    QCOMPARE(reader.nav.RmbDestLon, kEgmondLon);
    QVERIFY(reader.nav.RmbRange > 1.0f);

    // Closing the go-to window ends the go-to: one last set with "V", then nothing.
    GotoWindow()->parentWidget()->close();
    QTRY_VERIFY(GotoWindow() == nullptr);
    QTRY_VERIFY((received += tablet.readAll()).contains("$ECXTE,V,V,"));
    QCOMPARE(received.count("$ECRMB,V,"), 1);
    QCOMPARE(received.count("$ECAPB,V,V,"), 1);
    QVERIFY(received.endsWith("\r\n"));
    QCOMPARE(received.count("$ECRMB"), seconds + 1);
}

void NmeaOutputTest::silentClientIsDroppedWhileOthersGoOn() {
    StartWindow("TCP", QString::number(FreePort()), true);
    SilentClient silent(Output().ServerPort());
    QVERIFY(silent.Connected());
    QTcpSocket tablet;
    tablet.connectToHost(QHostAddress::LocalHost, Output().ServerPort());
    QTRY_COMPARE(Output().Clients(), 2);

    const std::string rmc =
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n";
    std::string batch;
    for (int i = 0; i < 50; ++i) {
        batch += rmc;
    }
    qint64 sent = 0;
    qint64 received = 0;
    // Far more than the silent client's queue, the kernel's buffers included, can hold.
    for (int round = 0; round < 400 && context_->output.dropped == 0; ++round) {
        context_->assembler.AssembleText(batch);
        sent += static_cast<qint64>(batch.size());
        QTest::qWait(1);
        received += tablet.readAll().size();
    }
    QCOMPARE(context_->output.dropped, std::uint64_t{1});
    QCOMPARE(Output().Clients(), 1);
    QCOMPARE(context_->output.clients, 1);
    // The tablet missed nothing.
    QTRY_VERIFY((received += tablet.readAll().size()) == sent);
    context_->assembler.AssembleText(rmc);
    QTRY_VERIFY((received += tablet.readAll().size()) == sent + static_cast<qint64>(rmc.size()));
    QCOMPARE(tablet.state(), QAbstractSocket::ConnectedState);
}

void NmeaOutputTest::seventeenthClientIsRefused() {
    StartWindow("TCP", QString::number(FreePort()), false);
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    for (int i = 0; i < 17; ++i) {
        clients.push_back(std::make_unique<QTcpSocket>());
        clients.back()->connectToHost(QHostAddress::LocalHost, Output().ServerPort());
        QVERIFY(clients.back()->waitForConnected(5000));
        QTRY_COMPARE(Output().Clients(), std::min(i + 1, 16));
    }
    QTRY_COMPARE(clients.back()->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(clients.front()->state(), QAbstractSocket::ConnectedState);
    // One that leaves makes room again.
    clients.front()->disconnectFromHost();
    QTRY_COMPARE(Output().Clients(), 15);
}

void NmeaOutputTest::udpDatagramsCarryTheRepeatedInput() {
    QUdpSocket receiver;
    QVERIFY(receiver.bind(QHostAddress::LocalHost, 0));
    StartWindow("UDP", QString::number(receiver.localPort()), true);
    context_->assembler.AssembleText(
        "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"
        "!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*23\r\n");
    QTRY_VERIFY(receiver.hasPendingDatagrams());
    QList<QByteArray> datagrams;
    QTRY_VERIFY([&] {
        while (receiver.hasPendingDatagrams()) {
            datagrams << receiver.receiveDatagram().data();
        }
        return datagrams.size() == 2;
    }());
    QCOMPARE(
        datagrams[0],
        QByteArray("$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\r\n"));
    QCOMPARE(datagrams[1], QByteArray("!AIVDM,1,1,,A,13u?etPv2;0n:dDPwUM1U1Cb069D,0*23\r\n"));
    QCOMPARE(QString::fromStdString(nmea::OutputStatusText(context_->output)),
             QStringLiteral("Output: UDP 127.0.0.1:%1").arg(receiver.localPort()));
}

void NmeaOutputTest::serialOutputIsReportedOnceAndReopened() {
    if (!PtyPair::Available()) {
        QSKIP("socat is not installed");
    }
    PtyPair pty;
    QVERIFY(pty.Start());
    StartWindow("Serial", pty.programEnd, false);
    QVERIFY(!Output().RetryTimer().isActive());
    nav::GotoSteering steering;
    steering.readout.distance = 3.5f;
    steering.destination = {kEgmondLat, kEgmondLon};
    steering.destinationName = "EGMOND";
    Output().Steer(steering);
    const QByteArray read = pty.ReadUntil([](const QByteArray& r) { return r.contains("XTE"); });
    QVERIFY2(read.startsWith("$ECRMB,V,0.00,R,,EGMOND,5237.000,N,00433.000,E,3.5,"), read);
    QCOMPARE(read.count("\r\n"), 3);

    // The adapter goes: reported once, tried again on the schedule, back when it returns.
    pty.Stop();
    Output().Steer(steering);
    QTRY_VERIFY(Output().RetryTimer().isActive());
    const QString gone =
        QStringLiteral("NMEA output to serial port %1 is gone; it is tried again until it works")
            .arg(pty.programEnd);
    QTRY_COMPARE(dialogs_->MessageTexts(), QStringList{gone});
    Tick(Output().RetryTimer());
    Tick(Output().RetryTimer());
    QTest::qWait(10);
    QCOMPARE(dialogs_->MessageTexts(), QStringList{gone});  // not again
    QVERIFY(context_->output.waiting);
    QVERIFY(pty.Start());
    Tick(Output().RetryTimer());
    QVERIFY(!Output().RetryTimer().isActive());
    QVERIFY(!context_->output.waiting);
    Output().Steer(steering);
    QVERIFY(pty.ReadUntil([](const QByteArray& r) { return r.contains("XTE"); })
                .contains("$ECAPB,V,V,"));
}

// An adapter that is not plugged in when the output starts: told once, tried on the schedule.
void NmeaOutputTest::missingSerialDeviceIsToldOnceAndTried() {
    const QString device = dir_->filePath(QStringLiteral("ttyNone"));
    StartWindow("Serial", device, false);
    const QString missing = QStringLiteral(
                                "NMEA output to serial port %1 cannot be opened; it is tried "
                                "again until it works")
                                .arg(device);
    QTRY_COMPARE(dialogs_->MessageTexts(), QStringList{missing});
    QVERIFY(Output().RetryTimer().isActive());
    QCOMPARE(Output().RetryTimer().interval(), 1000);
    Tick(Output().RetryTimer());
    QCOMPARE(Output().RetryTimer().interval(), 2000);  // the reconnection schedule
    Tick(Output().RetryTimer());
    QTest::qWait(10);
    QCOMPARE(dialogs_->MessageTexts(), QStringList{missing});
    QCOMPARE(QString::fromStdString(nmea::OutputStatusText(context_->output)),
             QStringLiteral("Output: serial port %1, not open: tried again").arg(device));
}

void NmeaOutputTest::settingsThatCannotWorkAreReported() {
    StartWindow("TCP", QStringLiteral("70000"), false);
    QTRY_COMPARE(dialogs_->MessageTexts(),
                 QStringList{QStringLiteral("NMEA output settings not correct, please run setup")});
    QVERIFY(!Output().Target());
    QCOMPARE(context_->output.target, std::string());
}

QTEST_MAIN(NmeaOutputTest)
#include "nmea_output_test.moc"
