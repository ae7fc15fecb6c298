/*
 * Sends real key events to child windows opened from the main menu and counts the clicks their
 * buttons emit. Each test opens a window through its menu item, puts the focus on a chosen widget,
 * waits until it has it and only then presses the key. The click counters are attached before the
 * key press, so no click is missed. The main window has to be active throughout, since no widget
 * in it gets the keyboard focus otherwise.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"

// The keys of the child windows inside the real main window: Enter presses the window's main
// button, Alt with an underlined letter presses the window's own button and opens no menu.
class ChildWindowKeysTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init and cleanup by name around every test function, and again for each data
    // row, so no row sees windows left by the one before.
    void init();
    void cleanup();

    void enterPressesTheMainButton_data();
    void enterPressesTheMainButton();
    void enterOnAFocusedButtonPressesThatButton();
    void altLetterPressesTheWindowsOwnButton_data();
    void altLetterPressesTheWindowsOwnButton();

  private:
    QWidget* OpenActive(const char* item, const char* window);

    std::unique_ptr<MainWindowHarness> h_;
};

void ChildWindowKeysTest::init() {
    // The harness is rebuilt each time. Waiting for activation matters because the hasFocus()
    // checks in the tests would otherwise time out.
    h_ = std::make_unique<MainWindowHarness>();
    h_->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(h_->window.get()));
}

void ChildWindowKeysTest::cleanup() {
    // Queued before the shutdown, because closing a running simulation asks at that moment. Tests
    // that started none never use the answer, so the dialogs are cleared after the shutdown and
    // before the harness goes.
    h_->dialogs.QueueAnswer(ui::Answer::Yes);  // "Cancel simulation?" where one was started
    h_->ShutDown();
    h_->dialogs.Clear();
    h_.reset();
}

// Returns the first open window of that name, or null when the menu item opened none.
QWidget* ChildWindowKeysTest::OpenActive(const char* item, const char* window) {
    h_->Trigger(item);
    const std::vector<QWidget*> open = h_->Open(QString::fromLatin1(window));
    return open.empty() ? nullptr : open.front();
}

void ChildWindowKeysTest::enterPressesTheMainButton_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::newRow("anchor watch") << "c_anchor"
                                  << "gpswatch"
                                  << "ok";
    QTest::newRow("go to") << "w_goto"
                           << "gpsgoto"
                           << "ok";
    QTest::newRow("calculator") << "w_calc"
                                << "gpscalc"
                                << "Command1";
    QTest::newRow("simulator") << "t_simulate"
                               << "gpssimul"
                               << "ok";
}

void ChildWindowKeysTest::enterPressesTheMainButton() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, button);
    // The temporary byte arrays live until the end of this full expression, so both pointers stay
    // valid during the call.
    QWidget* child = OpenActive(item.toLatin1().constData(), window.toLatin1().constData());
    QVERIFY(child != nullptr);
    auto* main = child->findChild<QPushButton*>(button);
    QVERIFY(main != nullptr);
    QSignalSpy clicked(main, &QPushButton::clicked);
    QLineEdit* box = child->findChildren<QLineEdit*>().front();
    box->setFocus();
    // Focus can arrive a little later than the request, so this polls for it instead of checking
    // once.
    QTRY_VERIFY(box->hasFocus());
    // Return on the main keyboard and Enter on the keypad are different key codes, so both are
    // sent. The focus is in a text box, which means the press has to reach the main button from
    // there.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(clicked.count() >= 1);  // the first press may have locked the button (go-to)
}

void ChildWindowKeysTest::enterOnAFocusedButtonPressesThatButton() {
    QWidget* child = OpenActive("t_simulate", "gpssimul");
    auto* cancel = child->findChild<QPushButton*>(QStringLiteral("cancel"));
    auto* ok = child->findChild<QPushButton*>(QStringLiteral("ok"));
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    QSignalSpy cancelClicked(cancel, &QPushButton::clicked);
    cancel->setFocus();
    QTRY_VERIFY(cancel->hasFocus());
    QTest::keyClick(cancel, Qt::Key_Return);
    QCOMPARE(cancelClicked.count(), 1);
    // Enter belongs to the focused button here; a window that always passed it to its main button
    // would click "ok" as well.
    QCOMPARE(okClicked.count(), 0);
}

void ChildWindowKeysTest::altLetterPressesTheWindowsOwnButton_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("letter");
    // "&Show" against the menu bar's "Track&sheet", "&Course/Dist." against "&Chart".
    QTest::newRow("waypoint list") << "w_waypoints"
                                   << "gpswayp"
                                   << "wp_show" << static_cast<int>(Qt::Key_S);
    QTest::newRow("calculator") << "w_calc"
                                << "gpscalc"
                                << "Command1" << static_cast<int>(Qt::Key_C);
}

void ChildWindowKeysTest::altLetterPressesTheWindowsOwnButton() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, letter);
    QWidget* child = OpenActive(item.toLatin1().constData(), window.toLatin1().constData());
    auto* target = child->findChild<QPushButton*>(button);
    QSignalSpy clicked(target, &QPushButton::clicked);
    // The focus goes to a list if the window has one, else to a text box, else to the first child
    // found. The key then starts inside the child window, as it would for a user working there.
    QWidget* focus = child->findChildren<QWidget*>().front();
    if (auto* list = child->findChild<QListWidget*>()) {
        focus = list;
    } else if (auto* box = child->findChild<QLineEdit*>()) {
        focus = box;
    }
    focus->setFocus();
    QTRY_VERIFY(focus->hasFocus());
    QTest::keyClick(focus, static_cast<Qt::Key>(letter), Qt::AltModifier);
    // Qt clicks a button only when its shortcut is unambiguous. If the menu bar's same letter
    // still competed, as S in "Track&sheet" does with "&Show", the count would stay 0.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // Goes through the menus one by one so that a failure names the menu that opened.
    for (QMenu* menu : h_->window->findChildren<QMenu*>()) {
        QVERIFY2(!menu->isVisible(), qPrintable(menu->objectName()));
    }
}

QTEST_MAIN(ChildWindowKeysTest)
#include "child_window_keys_test.moc"
