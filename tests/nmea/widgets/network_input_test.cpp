/*
 * Runs the whole program's main window against network sources on the loopback: a TCP gateway, UDP
 * datagrams and a real gpsd. StartWindow sets up the window and the source, the c_start action
 * begins receiving, and bytes collect in the assembler until a test runs an assembly step and
 * reads the sentence counters. Other tests cover lost and refused connections, which are retried
 * silently with a growing delay, input beyond the assembler's limit, and settings that are refused
 * with a message.
 */
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>
#include <chrono>
#include <memory>

#include "app/app_context.h"
#include "app/widgets/main_menu.h"
#include "app/widgets/main_window.h"
#include "nmea/widgets/communication.h"
#include "tests/nmea/widgets/free_port.h"
#include "tests/nmea/widgets/main_window_session.h"
#include "tests/nmea/widgets/pty_pair.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/timer_tick.h"
#include "ui/scripted_dialogs.h"

namespace {

// Line feeds alone, as many gateways send them.
const QByteArray kSample =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n"
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\n";
const QString kCommFailure = QStringLiteral("Comm settings not correct, please run setup");

}  // namespace

// QObject has to be the first base for moc. The session is a private base because it only lends
// its members to the tests.
class NetworkInputTest : public QObject, private MainWindowSession {
    Q_OBJECT

  private slots:
    void init() { OpenSession(); }
    void cleanup() { CloseSession(); }

    void tcpSourceFollowsADroppedConnection();
    void udpListenerTakesDatagrams();
    void gpsdRelaysTheReceiver();
    void unreachableHostIsRetriedUntilStopped();
    void aFloodWaitsWithinTheBoundAndIsCounted();
    void settingsThatCannotWorkFail_data();
    void settingsThatCannotWorkFail();

  private:
    void StartWindow(const char* source, quint16 port, const char* host = "127.0.0.1");
    // Valid only after StartWindow, as the timer is looked up by object name in the window; the
    // helpers below need the window as well.
    QTimer* RecTimer() const { return window_->findChild<QTimer*>(QStringLiteral("rectimer")); }
    QAction* Action(const char* name) const {
        return window_->Menu().Action(QString::fromLatin1(name));
    }
    nmea::NetworkInput& Network() const { return window_->Comm().Network(); }
    // Waits until CommBuffer holds `bytes` bytes, then runs one assembly tick.
    void AssembleOnce(qsizetype bytes);
};

void NetworkInputTest::StartWindow(const char* source, quint16 port, const char* host) {
    window_ = std::make_unique<app::MainWindow>(*context_, *dialogs_);
    // The source settings are written after StartUp, so nothing it does to the settings can
    // replace them.
    window_->StartUp("", app::StartUpOptions{false});
    context_->settings.CommSource = source;
    context_->settings.NetHost = host;
    context_->settings.NetPort = std::to_string(port);
    RecTimer()->stop();  // the test assembles once the bytes are there
}

void NetworkInputTest::AssembleOnce(qsizetype bytes) {
    // On a timeout this macro leaves only this helper, without assembling, and the calling test
    // carries on to its own checks.
    QTRY_VERIFY_WITH_TIMEOUT(
        static_cast<qsizetype>(context_->assembler.CommBuffer().size()) >= bytes, 5000);
    context_->assembler.AssembleSentences();
}

void NetworkInputTest::tcpSourceFollowsADroppedConnection() {
    QTcpServer gateway;
    QVERIFY(gateway.listen(QHostAddress::LocalHost, 0));
    StartWindow("TCP", gateway.serverPort());
    Action("c_start")->trigger();
    // The sample ends its lines with line feeds alone, so the assembler must accept those while a
    // network source runs. Stopping switches that off again.
    QVERIFY(context_->assembler.LineFeedEnds());
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("inputlab"))->text(),
             QStringLiteral("GPS"));

    for (int connection = 1; connection <= 2; ++connection) {
        QTRY_VERIFY_WITH_TIMEOUT(gateway.hasPendingConnections(), 5000);
        QTcpSocket* client = gateway.nextPendingConnection();
        QTRY_VERIFY_WITH_TIMEOUT(Network().IsOpen(), 5000);
        QVERIFY(!context_->fix.IsWaiting());
        client->write(kSample);
        client->flush();
        AssembleOnce(kSample.size());
        // Each connection delivers the sample once and the counters are not reset by a reconnect,
        // so they equal the round number.
        QCOMPARE(context_->counters.RMC.Received, connection);
        QCOMPARE(context_->counters.VTG.Received, connection);
        client->disconnectFromHost();  // the gateway drops the connection
        QTRY_VERIFY_WITH_TIMEOUT(context_->fix.IsWaiting(), 5000);
        QVERIFY(Network().RetryTimer().isActive());
        // The delay is one second in both rounds, so a connection that opened starts the growing
        // delay afresh.
        QCOMPARE(Network().RetryTimer().interval(), 1000);
        // Only the first round lets the retry run. After the second drop it stays pending, so that
        // c_stop below has something to cancel.
        if (connection == 1) {
            QTRY_VERIFY_WITH_TIMEOUT(!Network().RetryTimer().isActive(), 5000);  // wired
        }
        delete client;
    }
    Action("c_stop")->trigger();
    QVERIFY(!Network().RetryTimer().isActive());
    QVERIFY(!context_->fix.IsWaiting());
    QVERIFY(!context_->assembler.LineFeedEnds());
    QVERIFY(dialogs_->Messages().empty());
}

void NetworkInputTest::udpListenerTakesDatagrams() {
    // The probe lets the system pick an unused port, then closes so that the program can bind it.
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress::AnyIPv4, 0));
    const quint16 port = probe.localPort();
    probe.close();
    // A listener needs no host, so the empty text is valid here, while the same setting is refused
    // for TCP.
    StartWindow("UDP", port, "");
    Action("c_start")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(Network().IsOpen(), 5000);

    QUdpSocket sender;
    // Each sentence travels in its own datagram. Splitting removes the line feeds and leaves an
    // empty last piece, which is skipped; putting the feeds back makes the total equal
    // kSample.size(), which AssembleOnce waits for.
    for (const QByteArray& line : kSample.split('\n')) {
        if (!line.isEmpty()) {
            sender.writeDatagram(line + "\n", QHostAddress::LocalHost, port);
        }
    }
    AssembleOnce(kSample.size());
    QCOMPARE(context_->counters.RMC.Received, 1);
    QCOMPARE(context_->counters.GGA.Received, 1);
    QCOMPARE(context_->counters.VTG.Received, 1);
    Action("c_stop")->trigger();
    QVERIFY(!Network().IsOpen());
}

void NetworkInputTest::gpsdRelaysTheReceiver() {
    // Given a list of directories, findExecutable searches only those and not PATH.
    const QString gpsd = QStandardPaths::findExecutable(QStringLiteral("gpsd"), {"/usr/sbin"});
    if (gpsd.isEmpty() || !PtyPair::Available()) {
        QSKIP("gpsd or socat is not installed");
    }
    PtyPair pty;
    QVERIFY(pty.StartWithReceiver());
    const quint16 port = FreePort();
    QProcess daemon;
    // -N keeps gpsd in the foreground, so the process started here is the one that terminate()
    // ends. Its control socket goes into the test's temporary directory, away from any gpsd
    // already running.
    daemon.start(gpsd, {"-N", "-n", "-S", QString::number(port), "-F",
                        dir_->filePath(QStringLiteral("gpsd.sock")), pty.programEnd});
    QVERIFY(daemon.waitForStarted(5000));

    StartWindow("gpsd", port);
    Action("c_start")->trigger();
    // gpsd may still be starting: the program retries until it answers.
    QTRY_VERIFY_WITH_TIMEOUT(Network().IsOpen(), 20000);
    // gpsd relays what the receiver sends from the moment the watch began.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // Sent anew at each poll, since sentences from before the watch would be lost. The
            // counts are therefore unknown, and the checks ask for more than zero.
            pty.Send(kSample);
            context_->assembler.AssembleSentences();
            return context_->counters.GGA.Received > 0;
        }(),
        10000);
    QVERIFY(context_->counters.RMC.Received > 0);
    QCOMPARE(context_->counters.RMC.Discarded, 0);
    // Nothing of gpsd's own reports reached the all-messages buffer or the assembler.
    QVERIFY(context_->assembler.CommBuffer().find('{') == std::string_view::npos);

    Action("c_stop")->trigger();
    daemon.terminate();
    QVERIFY(daemon.waitForFinished(5000));
}

void NetworkInputTest::unreachableHostIsRetriedUntilStopped() {
    StartWindow("TCP", FreePort());
    // The next attempt the tooltip names is the delay after the failure, not the failure.
    using std::chrono::seconds;
    // The failure happens between the two clock readings, so the next attempt must lie between the
    // first plus one second and the second plus one second. This holds however long the refusal
    // takes.
    const auto firstFrom = nmea::WallClock::now();
    Action("c_start")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(context_->fix.IsWaiting(), 5000);
    const auto firstTo = nmea::WallClock::now();
    QVERIFY(context_->fix.NextAttempt() >= firstFrom + seconds(1));
    QVERIFY(context_->fix.NextAttempt() <= firstTo + seconds(1));
    // A refused connection raises no dialog, unlike settings that can never work.
    QVERIFY(dialogs_->Messages().empty());
    QCOMPARE(Network().RetryTimer().interval(), 1000);
    const auto secondFrom = nmea::WallClock::now();
    // Fires the retry at once instead of waiting out the second. The timer becoming active again
    // then shows that the second attempt has failed too.
    Tick(Network().RetryTimer());
    QTRY_VERIFY_WITH_TIMEOUT(Network().RetryTimer().isActive(), 5000);
    const auto secondTo = nmea::WallClock::now();
    QCOMPARE(Network().RetryTimer().interval(), 2000);  // growing
    QVERIFY(context_->fix.NextAttempt() >= secondFrom + seconds(2));
    QVERIFY(context_->fix.NextAttempt() <= secondTo + seconds(2));
    // Waiting for a host counts as running, so the user must still be able to stop it.
    QVERIFY(Action("c_stop")->isEnabled());

    auto* inputlab = window_->findChild<QLabel*>(QStringLiteral("inputlab"));
    auto* indicator = window_->findChild<QObject*>(QStringLiteral("fixstatus"));
    QVERIFY(indicator != nullptr);
    // The tooltip is refreshed by the indicator's own timer, so it has to tick after each change
    // of state before the text is read.
    Tick(*indicator->findChild<QTimer*>(QStringLiteral("fixtimer")));
    QCOMPARE(inputlab->text(), QStringLiteral("GPS"));
    QVERIFY2(inputlab->toolTip().startsWith(QStringLiteral("Waiting for TCP 127.0.0.1:")),
             qPrintable(inputlab->toolTip()));

    Action("c_stop")->trigger();
    QVERIFY(!Network().RetryTimer().isActive());
    Tick(*indicator->findChild<QTimer*>(QStringLiteral("fixtimer")));
    QVERIFY(inputlab->toolTip().isEmpty());
    QVERIFY(dialogs_->Messages().empty());
}

// A gateway that sends far more than one assembly tick takes: no more than the bound waits,
// the rest is dropped, and the source's tooltip says how much.
void NetworkInputTest::aFloodWaitsWithinTheBoundAndIsCounted() {
    QTcpServer gateway;
    QVERIFY(gateway.listen(QHostAddress::LocalHost, 0));
    StartWindow("TCP", gateway.serverPort());
    Action("c_start")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(gateway.hasPendingConnections(), 5000);
    QTcpSocket* client = gateway.nextPendingConnection();
    const std::size_t bound = nmea::SentenceAssembler::kMaxWaiting;
    QByteArray flood;
    // Whole samples are added until the size reaches five times the bound, so the flood may end a
    // little above that.
    while (static_cast<std::size_t>(flood.size()) < 5 * bound) {
        flood += kSample;
    }
    client->write(flood);
    // A received byte either waits or was dropped, so the sum reaches the flood's size once
    // everything has come in.
    const auto arrived = [&] {
        return context_->assembler.CommBuffer().size() + context_->assembler.DroppedBytes();
    };
    std::size_t most = 0;
    // The comma expression records the fullest buffer seen at each poll before testing for the
    // end, so a passing excess over the bound can show up as well.
    QTRY_VERIFY_WITH_TIMEOUT((most = std::max(most, context_->assembler.CommBuffer().size()),
                              arrived() == static_cast<std::size_t>(flood.size())),
                             5000);
    QCOMPARE(most, bound);
    // Nothing is assembled during the flood, so the buffer fills to the bound once and the
    // remainder is counted as dropped.
    QCOMPARE(context_->assembler.DroppedBytes(), flood.size() - bound);
    auto* indicator = window_->findChild<QObject*>(QStringLiteral("fixstatus"));
    Tick(*indicator->findChild<QTimer*>(QStringLiteral("fixtimer")));
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("inputlab"))->toolTip(),
             QStringLiteral("%1 bytes of input dropped").arg(flood.size() - bound));
    // What was kept still decodes, from its first whole sentence on.
    context_->assembler.AssembleSentences();
    QVERIFY(context_->counters.VTG.Received > 0);
    QCOMPARE(context_->counters.VTG.Discarded, 0);
    Action("c_stop")->trigger();
}

// Each row breaks one thing: a missing or blank host, a port outside 1 to 65535 or not a number,
// or an unknown source. The UDP row may leave its host empty, so there only the port is at fault.
void NetworkInputTest::settingsThatCannotWorkFail_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::newRow("empty host") << "TCP"
                                << ""
                                << "10110";
    QTest::newRow("gpsd without host") << "gpsd"
                                       << " "
                                       << "2947";
    QTest::newRow("port 0") << "TCP"
                            << "localhost"
                            << "0";
    QTest::newRow("port 65536") << "UDP"
                                << ""
                                << "65536";
    QTest::newRow("port text") << "gpsd"
                               << "localhost"
                               << "gps";
    QTest::newRow("unknown source") << "Bluetooth"
                                    << "localhost"
                                    << "1";
}

void NetworkInputTest::settingsThatCannotWorkFail() {
    QFETCH(QString, source);
    QFETCH(QString, host);
    QFETCH(QString, port);
    // Starts from valid values because the helper takes the port as a 16-bit number, which cannot
    // hold 65536 or "gps". The texts under test are written straight into the settings afterwards.
    StartWindow("TCP", 1);
    context_->settings.CommSource = source.toStdString();
    context_->settings.NetHost = host.toStdString();
    context_->settings.NetPort = port.toStdString();
    Action("c_start")->trigger();
    // One message and no retry: waiting cannot mend such settings, so the program must be back in
    // its stopped state with c_start available.
    QCOMPARE(dialogs_->Messages().size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages().front().text, kCommFailure);
    QVERIFY(Action("c_start")->isEnabled());
    QVERIFY(!RecTimer()->isActive());
    QVERIFY(!Network().RetryTimer().isActive());
    QVERIFY(!context_->fix.Running());
}

QTEST_MAIN(NetworkInputTest)
#include "network_input_test.moc"
