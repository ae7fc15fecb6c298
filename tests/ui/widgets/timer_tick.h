#pragma once

#include <QMetaObject>
#include <QTest>
#include <QTimer>

// Runs what a timer runs on its timeout, at once: for a test whose data is already there, so that
// it need not wait for the real interval. One test per timer still waits for the timer itself,
// proving that it is wired.
inline void Tick(QTimer& timer) {
    QVERIFY(QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection));
}
