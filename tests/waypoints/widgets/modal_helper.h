#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the modal dialog of that object name as soon as it is shown (it is opened with
// exec() by the code under test, which waits in its own event loop meanwhile). A check that
// fails inside `act` returns from it with the dialog still open: the dialog is then rejected,
// so that exec() returns and the test fails at once instead of waiting for its timeout.
inline void WhenDialogOpens(const QString& name, std::function<void(QDialog*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog != nullptr && dialog->objectName() == name && dialog->isVisible()) {
                timer->stop();
                timer->deleteLater();
                act(dialog);
                if (QTest::currentTestFailed() && dialog->isVisible()) {
                    dialog->reject();
                }
                return;
            }
        }
    });
    timer->start();
}

inline void SetText(QWidget* parent, const char* box, const QString& text) {
    parent->findChild<QLineEdit*>(QLatin1String(box))->setText(text);
}

inline QString Text(QWidget* parent, const char* box) {
    return parent->findChild<QLineEdit*>(QLatin1String(box))->text();
}

inline void Click(QWidget* parent, const char* button) {
    parent->findChild<QPushButton*>(QLatin1String(button))->click();
}
