#pragma once

#include <QTest>

#include <cstddef>

#include "ui/scripted_dialogs.h"

// Fails the test with the texts of the messages and dialogs that no step of it expected; `dialogs`
// is a ui::ScriptedDialogs or a pointer to one.
#define QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs) \
    QVERIFY2(ui::UnexpectedOf(dialogs).isEmpty(), qPrintable(ui::UnexpectedOf(dialogs).join('\n')))

// Also fails where a scripted file name or answer was left unused.
#define QVERIFY_DIALOGS_SPENT(dialogs)                                      \
    do {                                                                    \
        QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs);                             \
        QCOMPARE(ui::ScriptedOf(dialogs).PendingFiles(), std::size_t{0});   \
        QCOMPARE(ui::ScriptedOf(dialogs).PendingAnswers(), std::size_t{0}); \
    } while (false)

namespace ui {
inline const ScriptedDialogs& ScriptedOf(const ScriptedDialogs& dialogs) {
    return dialogs;
}
template <typename Pointer>
const ScriptedDialogs& ScriptedOf(const Pointer& dialogs) {
    return *dialogs;
}
inline const QStringList& UnexpectedOf(const ScriptedDialogs& dialogs) {
    return dialogs.Unexpected();
}
template <typename Pointer>
const QStringList& UnexpectedOf(const Pointer& dialogs) {
    return dialogs->Unexpected();
}
}  // namespace ui
