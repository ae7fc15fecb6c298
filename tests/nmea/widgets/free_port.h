#pragma once

#include <QTcpServer>

// A loopback port nobody listens on, found by binding and letting go.
inline quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}
