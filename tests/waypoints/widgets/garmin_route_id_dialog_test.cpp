/*
 * Checks the dialog that asks for a route number from 0 to 99. Ok reads the number at the start of
 * the text, checks its range and rounds it, while leaving in another way gives kRouteIdCancelled.
 * Most tests show the dialog without blocking and work its widgets by object name through the
 * helpers. The last one goes through AskGarminRouteId, which waits in its own event loop, so its
 * clicks have to be arranged beforehand.
 */
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "modal_helper.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/garmin_lines.h"
#include "waypoints/widgets/route_id_dialog.h"

using waypoints::RouteIdDialog;

class GarminRouteIdDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { dialogs_.Clear(); }
    void cleanup() { QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_); }

    void OpensWithRouteZero() {
        RouteIdDialog dialog(dialogs_);
        QCOMPARE(dialog.objectName(), QString("gpsrtnr"));
        QCOMPARE(dialog.windowTitle(), QString("Garmin route id"));
        QCOMPARE(dialog.findChild<QLabel*>("Label1")->text(), QString("Enter Garmin route id"));
        QCOMPARE(Text(&dialog, "routenr"), QString("0"));
        QCOMPARE(dialog.findChild<QPushButton*>("ok")->text(), QString("&Ok"));
        QCOMPARE(dialog.findChild<QPushButton*>("cancel")->text(), QString("&Cancel"));
        // The result is already the cancelled value before any button is used; only an accepted Ok
        // replaces it.
        QCOMPARE(dialog.GarminRouteId(), waypoints::kRouteIdCancelled);
    }

    void OkTakesTheRoundedNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("routeId");
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("top") << "99" << 99;
        QTest::newRow("two digits") << "12" << 12;
        // Halves go to the even neighbour: 2.5 gives 2, but 3.5 gives 4.
        QTest::newRow("half down to even") << "2.5" << 2;
        QTest::newRow("half up to even") << "3.5" << 4;
        QTest::newRow("above half") << "7.6" << 8;
        // Leading blanks are skipped and reading stops at the first character that is not part of
        // the number. Text without a number counts as 0, which is a valid id and is accepted
        // without a message.
        QTest::newRow("leading number") << " 5abc" << 5;
        QTest::newRow("no number reads 0") << "abc" << 0;
    }
    void OkTakesTheRoundedNumber() {
        QFETCH(QString, typed);
        QFETCH(int, routeId);
        RouteIdDialog dialog(dialogs_);
        dialog.show();
        SetText(&dialog, "routenr", typed);
        Click(&dialog, "ok");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.GarminRouteId(), routeId);
        QVERIFY(dialogs_.Messages().empty());
    }

    void OkRefusesNumbersOutOfRange_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("negative") << "-1";
        QTest::newRow("above 99") << "100";
        // The range is checked before rounding: 99.2 would round to 99 and -0.1 to 0, yet both are
        // refused.
        QTest::newRow("just above 99") << "99.2";
        QTest::newRow("just below 0") << "-0.1";
    }
    void OkRefusesNumbersOutOfRange() {
        QFETCH(QString, typed);
        RouteIdDialog dialog(dialogs_);
        dialog.show();
        SetText(&dialog, "routenr", typed);
        // click() does not move the focus, so it is put on the button here. The check below then
        // proves that the refusal moved it back to the edit box.
        dialog.findChild<QPushButton*>("ok")->setFocus();
        Click(&dialog, "ok");
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"Routenr must be from 0 - 99"});
        QVERIFY(dialogs_.Messages().front().beep);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.focusWidget(), dialog.findChild<QLineEdit*>("routenr"));
        QCOMPARE(dialog.GarminRouteId(), waypoints::kRouteIdCancelled);

        // A refusal leaves the dialog usable, and the next valid number is taken as if it were the
        // first.
        SetText(&dialog, "routenr", "42");
        Click(&dialog, "ok");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.GarminRouteId(), 42);
    }

    void CancelEscAndCloseGiveMinusOne_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void CancelEscAndCloseGiveMinusOne() {
        QFETCH(int, how);
        RouteIdDialog dialog(dialogs_);
        dialog.show();
        // A valid number is typed first, to show that it is dropped and not returned.
        SetText(&dialog, "routenr", "12");
        if (how == 0) {
            Click(&dialog, "cancel");
        } else if (how == 1) {
            // The key goes to the edit box, which leaves Escape unhandled, so it reaches the
            // dialog and rejects it.
            QTest::keyClick(dialog.findChild<QLineEdit*>("routenr"), Qt::Key_Escape);
        } else {
            dialog.close();
        }
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.GarminRouteId(), waypoints::kRouteIdCancelled);
        QVERIFY(dialogs_.Messages().empty());
    }

    void AskShowsTheDialogModally() {
        // Has to be set up before the call below, which does not return until the dialog closes.
        // The helper serves one dialog and then removes its timer, so the second call needs its
        // own.
        WhenDialogOpens("gpsrtnr", [](QDialog* dialog) {
            SetText(dialog, "routenr", "7");
            Click(dialog, "ok");
        });
        QCOMPARE(waypoints::AskGarminRouteId(dialogs_, nullptr), 7);
        WhenDialogOpens("gpsrtnr", [](QDialog* dialog) { Click(dialog, "cancel"); });
        QCOMPARE(waypoints::AskGarminRouteId(dialogs_, nullptr), waypoints::kRouteIdCancelled);
    }

  private:
    ui::ScriptedDialogs dialogs_;
};

QTEST_MAIN(GarminRouteIdDialogTest)
#include "garmin_route_id_dialog_test.moc"
