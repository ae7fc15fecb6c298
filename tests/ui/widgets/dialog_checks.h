#pragma once

#include <QTest>

#include "ui/scripted_dialogs.h"

// Fails the test with the texts of the messages and dialogs that no step of it expected; `dialogs`
// is a ui::ScriptedDialogs or a pointer to one.
#define QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs) \
    QVERIFY2(ui::UnexpectedOf(dialogs).isEmpty(), qPrintable(ui::UnexpectedOf(dialogs).join('\n')))

namespace ui {
inline const QStringList& UnexpectedOf(const ScriptedDialogs& dialogs) {
    return dialogs.Unexpected();
}
template <typename Pointer>
const QStringList& UnexpectedOf(const Pointer& dialogs) {
    return dialogs->Unexpected();
}
}  // namespace ui
