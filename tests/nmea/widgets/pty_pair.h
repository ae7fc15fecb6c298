#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Two pseudo-terminals joined by socat: the program opens `programEnd`, the test writes into
// `receiverEnd` as a GPS receiver would.
class PtyPair {
  public:
    ~PtyPair() {
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            socat_.waitForFinished(3000);
        }
    }

    static bool Available() {
        return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty();
    }

    // Starts socat and waits for both links; the receiver end is not opened yet.
    bool Start() {
        programEnd = dir_.filePath(QStringLiteral("gps"));
        receiverEnd = dir_.filePath(QStringLiteral("receiver"));
        socat_.start(QStringLiteral("socat"),
                     {QStringLiteral("-d"), QStringLiteral("-d"),
                      QStringLiteral("pty,raw,echo=0,link=") + programEnd,
                      QStringLiteral("pty,raw,echo=0,link=") + receiverEnd});
        if (!socat_.waitForStarted(5000)) {
            return false;
        }
        return QTest::qWaitFor(
            [this] { return QFile::exists(programEnd) && QFile::exists(receiverEnd); }, 5000);
    }

    bool OpenReceiver() {
        receiver_.setFileName(receiverEnd);
        return receiver_.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // The far end as a device the program writes to (an autopilot): what arrives there until
    // `until` holds for it or `timeoutMs` has passed, read without ever blocking the event loop.
    template <typename Until>
    QByteArray ReadUntil(Until until, int timeoutMs = 5000) {
        QByteArray read;
        const int fd =
            ::open(receiverEnd.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            return read;
        }
        (void)QTest::qWaitFor(
            [&] {
                char buffer[4096];
                ssize_t n = 0;
                while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
                    read.append(buffer, static_cast<qsizetype>(n));
                }
                return until(read);
            },
            timeoutMs);
        ::close(fd);
        return read;
    }

    bool StartWithReceiver() { return Start() && OpenReceiver(); }

    // The receiver goes away, as an unplugged USB receiver does.
    void Stop() {
        socat_.terminate();
        socat_.waitForFinished(3000);
    }

    void Send(const QByteArray& bytes) {
        receiver_.write(bytes);
        receiver_.flush();
    }

    QString programEnd;
    QString receiverEnd;

  private:
    QTemporaryDir dir_;
    QProcess socat_;
    QFile receiver_;
};
