/*
 * Drives the window that lists raw sentences as they come in. Text reaches the context's
 * CaptureBuffer, either put there by a test or received through a pseudo-terminal, and a tick of
 * the window moves it into the window's own capture, which splits it into lines. The tests read
 * those lines back, and also check that opening and closing the window switches capturing, that
 * resizing changes how many lines fit, and that the output status takes room from the picture.
 */
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "nmea/widgets/all_messages_window.h"
#include "tests/nmea/widgets/nmea_harness.h"
#include "tests/nmea/widgets/pty_pair.h"
#include "tests/ui/widgets/dialog_checks.h"

namespace {

const char kRmc[] = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
const char kVtg[] = "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48";

// The list has an entry for each line that fits, blank where nothing is shown yet, so callers cut
// it with mid() or first() unless the area is full.
QStringList Lines(const nmea::AllMessagesWindow* window) {
    QStringList lines;
    for (const std::string& line : window->Capture().MessageLines()) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

}  // namespace

class AllMessagesWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { harness_ = std::make_unique<NmeaHarness>(); }
    void cleanup() {
        QVERIFY_NO_UNEXPECTED_DIALOGS(harness_->dialogs);
        harness_.reset();
    }

    void openingStartsTheCaptureAndClosingEndsIt();
    void aSplitSentenceIsShownOnceWhole();
    void aFullAreaScrolls();
    void resizingSetsTheLinesThatFit();
    void showsWhatTheSerialPortReceives();
    void outputLineTakesTheBottomWhileAnOutputRuns();

  private:
    nmea::AllMessagesWindow* Open() {
        harness_->Action("c_disp")->trigger();
        return harness_->Window<nmea::AllMessagesWindow>("gpsmess");
    }
    // Appends behind the port's back, so nothing is shown until the window ticks.
    void Capture(const QByteArray& text) { harness_->context.CaptureBuffer += text.toStdString(); }

    std::unique_ptr<NmeaHarness> harness_;
};

void AllMessagesWindowTest::openingStartsTheCaptureAndClosingEndsIt() {
    // Text from before the opening must not show up in the new window, so the buffer starts out
    // filled.
    harness_->context.CaptureBuffer = "left over";
    nmea::AllMessagesWindow* window = Open();
    QVERIFY(window != nullptr);
    QCOMPARE(window->windowTitle(), QStringLiteral("GPS-NMEA messages"));
    QVERIFY(harness_->context.CaptureOn);
    QVERIFY(harness_->context.CaptureBuffer.empty());
    QVERIFY(Child<QTimer>(window, "Timer1")->isActive());
    QWidget* picture = Child<QWidget>(window, "Picture1");
    QCOMPARE(picture->geometry(), window->rect());

    QVERIFY(harness_->Frame("gpsmess")->close());
    QVERIFY(!harness_->context.CaptureOn);
    QVERIFY(harness_->Action("c_disp")->isEnabled());
}

void AllMessagesWindowTest::aSplitSentenceIsShownOnceWhole() {
    nmea::AllMessagesWindow* window = Open();
    const QByteArray rmc(kRmc);
    // The cut falls inside the latitude: this part ends in "4807" and the next one starts with
    // ".038".
    Capture("\r\n" + rmc.left(20));
    // The one wait for the real Timer1 (shortened from its second): it runs the window's tick.
    QCOMPARE(Child<QTimer>(window, "Timer1")->interval(), 1000);
    Child<QTimer>(window, "Timer1")->setInterval(10);
    // The spy is attached before the event loop runs again, so the first quick timeout cannot slip
    // past it.
    QSignalSpy ticks(Child<QTimer>(window, "Timer1"), &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 3000);
    // The tick has emptied the buffer but made no line, so the window itself must hold the
    // unfinished sentence until the rest arrives.
    QCOMPARE(window->Capture().LineCount(), 0);
    QVERIFY(harness_->context.CaptureBuffer.empty());

    Capture(rmc.mid(20) + "\r\n" + kVtg + "\r\n");
    window->Tick();
    QCOMPARE(window->Capture().LineCount(), 2);
    QCOMPARE(Lines(window).mid(0, 2), (QStringList{kRmc, kVtg}));
}

void AllMessagesWindowTest::aFullAreaScrolls() {
    nmea::AllMessagesWindow* window = Open();
    const int lineHeight = QFontMetrics(Child<QWidget>(window, "Picture1")->font()).height();
    harness_->Frame("gpsmess")->showNormal();
    window->resize(window->width(), lineHeight * 4);  // four lines less one fit
    QCOMPARE(window->Capture().MaxLines(), 3);
    // Five sentences in one tick go into three lines, so 1 and 2 scroll off and 3 to 5 remain. The
    // sixth then pushes out 3.
    for (int i = 1; i <= 5; ++i) {
        Capture(QStringLiteral("$GPXXX,%1*00\r\n").arg(i).toLatin1());
    }
    window->Tick();
    QCOMPARE(Lines(window), (QStringList{"$GPXXX,3*00", "$GPXXX,4*00", "$GPXXX,5*00"}));
    Capture("$GPXXX,6*00\r\n");
    window->Tick();
    QCOMPARE(Lines(window), (QStringList{"$GPXXX,4*00", "$GPXXX,5*00", "$GPXXX,6*00"}));
}

void AllMessagesWindowTest::resizingSetsTheLinesThatFit() {
    nmea::AllMessagesWindow* window = Open();
    const int lineHeight = QFontMetrics(Child<QWidget>(window, "Picture1")->font()).height();
    harness_->Frame("gpsmess")->showNormal();
    window->resize(window->width(), lineHeight * 10);
    // One line less than the height holds, as above: ten line heights give 9 lines, and six give
    // 5.
    QCOMPARE(window->Capture().MaxLines(), 9);
    Capture("$1\r\n$2\r\n");
    window->Tick();
    window->resize(window->width(), lineHeight * 6);
    QCOMPARE(Child<QWidget>(window, "Picture1")->geometry(), window->rect());
    QCOMPARE(window->Capture().MaxLines(), 5);
    // A new size blanks the shown texts but keeps the count, so LineCount() still says 2 while
    // Lines() gives five empty strings.
    QCOMPARE(window->Capture().LineCount(), 2);
    QCOMPARE(Lines(window), QStringList(5, QString()));
}

void AllMessagesWindowTest::outputLineTakesTheBottomWhileAnOutputRuns() {
    nmea::AllMessagesWindow* window = Open();
    harness_->Frame("gpsmess")->showNormal();
    auto* status = Child<QLabel>(window, "outputstatus");
    QVERIFY(status->isHidden());
    QCOMPARE(Child<QWidget>(window, "Picture1")->geometry(), window->rect());

    nmea::OutputStatus& output = harness_->context.output;
    // A target text is what makes the status line appear; the counts only fill in its wording.
    output.target = "TCP server on port 10110";
    output.clients = 2;
    output.dropped = 1;
    window->Tick();
    QVERIFY(!status->isHidden());
    QCOMPARE(
        status->text(),
        QStringLiteral("Output: TCP server on port 10110, 2 clients (1 dropped for not reading)"));
    const QRect picture = Child<QWidget>(window, "Picture1")->geometry();
    // QRect::bottom() is the last row inside the rectangle, so adjoining areas differ by one.
    // Together with the next check this leaves no gap and no overlap.
    QCOMPARE(picture.bottom() + 1, status->geometry().top());
    QCOMPARE(status->geometry().bottom(), window->rect().bottom());

    // A default status has no target, which hides the line and gives the picture the whole window
    // again.
    output = nmea::OutputStatus{};
    window->Tick();
    QVERIFY(status->isHidden());
    QCOMPARE(Child<QWidget>(window, "Picture1")->geometry(), window->rect());
}

void AllMessagesWindowTest::showsWhatTheSerialPortReceives() {
    if (!PtyPair::Available()) {
        QSKIP("socat is not installed");
    }
    PtyPair pty;
    QVERIFY(pty.StartWithReceiver());
    harness_->context.settings.Device1 = pty.programEnd.toStdString();
    harness_->context.settings.RThreshold = 1;
    QVERIFY(harness_->serial->StartCommunication());
    nmea::AllMessagesWindow* window = Open();
    // The test ticks the window and the assembly itself, once the port has delivered.
    Child<QTimer>(window, "Timer1")->stop();
    harness_->rectimer.stop();
    // A reference and not a copy, so the waits below see bytes as the port adds them.
    const std::string& captured = harness_->context.CaptureBuffer;

    const QByteArray rmc(kRmc);
    // The first 25 characters end just after the latitude's comma, so the tick must leave the
    // capture inside a sentence.
    pty.Send(rmc.left(25));
    QTRY_VERIFY_WITH_TIMEOUT(captured.size() >= 25, 3000);
    window->Tick();
    QVERIFY(window->Capture().InSentence());
    const QByteArray rest = rmc.mid(25) + "\r\n";
    pty.Send(rest);
    // The tick before emptied the buffer, so this wait counts the second part alone: 43 characters
    // and the line end, 45 bytes.
    QTRY_VERIFY_WITH_TIMEOUT(captured.size() >= static_cast<std::size_t>(rest.size()), 3000);
    window->Tick();
    QCOMPARE(window->Capture().LineCount(), 1);
    QCOMPARE(Lines(window).first(), QString::fromLatin1(kRmc));
    // The decoders got the same sentence from their own assembly.
    harness_->context.assembler.AssembleSentences();
    QCOMPARE(harness_->context.counters.RMC.Received, 1);
    harness_->serial->StopCommunication();
}

QTEST_MAIN(AllMessagesWindowTest)
#include "all_messages_window_test.moc"
