/*
 * Drives the waypoint edit dialog through its named boxes and buttons and checks what it writes
 * back into the caller's record. The tests build a record, open the dialog on it with the shared
 * scripted message boxes, type values, click or close, and then look at the record, the dialog
 * state and the messages. The record is declared before the dialog so that it outlives it. The
 * message recorder lives as long as the test object, so it is cleared before each test and checked
 * after it.
 */
#include "waypoints/widgets/edit_waypoint_dialog.h"

#include <QLineEdit>
#include <QtTest>

#include "modal_helper.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"

using waypoints::EditWaypointDialog;
using waypoints::MakeWaypoint;
using waypoints::WaypointRecord;

class EditWaypointDialogTest : public QObject {
    Q_OBJECT

  private slots:
    // The record holds signed decimal degrees, the boxes whole degrees, minutes and a letter: 52.5
    // shows as 52, 30.00 and N, and -4.25 as 4, 15.00 and W, so the sign appears in the letter
    // alone.
    void OpensWithTheTrimmedNameAndThePosition() {
        WaypointRecord scratch = MakeWaypoint("Abc", {52.5f, -4.25f});
        EditWaypointDialog dialog(scratch, dialogs_);
        QCOMPARE(dialog.windowTitle(), QString("GPS-edit waypoint"));
        QCOMPARE(Text(&dialog, "desc"), QString("Abc"));
        QCOMPARE(dialog.findChild<QLineEdit*>("desc")->maxLength(), 25);
        QCOMPARE(Text(&dialog, "latd"), QString("52"));
        QCOMPARE(Text(&dialog, "latm"), QString("30.00"));
        QCOMPARE(Text(&dialog, "latns"), QString("N"));
        QCOMPARE(Text(&dialog, "lond"), QString("4"));
        QCOMPARE(Text(&dialog, "lonm"), QString("15.00"));
        QCOMPARE(Text(&dialog, "lonwe"), QString("W"));
    }

    // Rows with two faults fix the order of the checks: a lower-case n beside a Q must report the
    // latitude letter, and 180 degrees with 60 minutes must report the degrees. The limits
    // themselves are refused, so 90, 180 and 60 fail while 179 degrees gets past the degree check.
    void RefusesToCloseAtTheFirstFailingCheck_data() {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QStringList>("boxes");  // latd, latm, latns, lond, lonm, lonwe
        QTest::addColumn<QString>("message");
        QTest::newRow("latitude letter")
            << "x" << QStringList{"52", "0", "n", "4", "0", "Q"} << "Latitude must be N or S";
        QTest::newRow("longitude letter")
            << "x" << QStringList{"52", "0", "N", "4", "0", ""} << "Longitude must be W or E";
        QTest::newRow("latitude degrees") << "x" << QStringList{"90", "0", "N", "4", "0", "E"}
                                          << "Latitude must be less 90 degrees";
        QTest::newRow("longitude degrees") << "x" << QStringList{"1", "0", "N", "180", "60", "E"}
                                           << "Longitude must be less 180 degrees";
        QTest::newRow("latitude minutes") << "x" << QStringList{"1", "60", "N", "4", "0", "E"}
                                          << "Latitude must be less 60 minutes";
        QTest::newRow("longitude minutes") << "x" << QStringList{"1", "0", "N", "179", "60", "W"}
                                           << "Longitude must be less 60 minutes";
        QTest::newRow("description")
            << "" << QStringList{"52", "0", "N", "4", "0", "E"} << "No description";
    }

    void RefusesToCloseAtTheFirstFailingCheck() {
        QFETCH(QString, desc);
        QFETCH(QStringList, boxes);
        QFETCH(QString, message);
        WaypointRecord scratch = MakeWaypoint("Before", {1.0f, 2.0f});
        const WaypointRecord before = scratch;
        EditWaypointDialog dialog(scratch, dialogs_);
        dialog.show();
        Fill(dialog, desc, boxes);
        Click(&dialog, "c_ok");
        QVERIFY(dialog.isVisible());
        // The whole list is compared, so one click may give one message only, even when several
        // boxes are wrong. This has to come before close() below, which runs the checks again.
        QCOMPARE(dialogs_.MessageTexts(), QStringList{message});
        QVERIFY(dialogs_.Messages().front().beep);
        QVERIFY(scratch == before);
        // Closing by the title bar is held to the same checks.
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
    }

    // Text that is no number is treated like an empty box. The zero is also written back into the
    // boxes, which is why they are read after the dialog has closed.
    void EmptyNumbersCountAsZeroAndShowAsZero() {
        WaypointRecord scratch;
        EditWaypointDialog dialog(scratch, dialogs_);
        dialog.show();
        Fill(dialog, "Zero", {"", "abc", "S", "", "", "W"});
        Click(&dialog, "c_ok");
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialogs_.Messages().empty());
        QCOMPARE(Text(&dialog, "latd"), QString("0"));
        QCOMPARE(Text(&dialog, "latm"), QString("0"));
        QCOMPARE(scratch.Pos(), (nav::Position{0.0f, 0.0f}));
    }

    // 33 + 54/60 is 33.9, negated for S, and 18 + 24/60 is 18.4, kept positive for E. QCOMPARE
    // allows floats a small relative tolerance, so the last bit does not matter.
    void OkStoresNameAndPosition() {
        WaypointRecord scratch = MakeWaypoint("Old", {1.0f, 2.0f});
        EditWaypointDialog dialog(scratch, dialogs_);
        dialog.show();
        Fill(dialog, "Kr\u00E6mmer", {"33", "54", "S", "18", "24", "E"});
        Click(&dialog, "c_ok");
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.Cancelled());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(scratch.TrimmedName()), QString("Kr\u00E6mmer"));
        QCOMPARE(scratch.Lat, -33.9f);
        QCOMPARE(scratch.Lon, 18.4f);
    }

    // Only the name is typed; the other boxes keep what the dialog filled in from the position 1,
    // 2 and so pass the checks.
    void ClosingByTheTitleBarCountsAsConfirmed() {
        WaypointRecord scratch = MakeWaypoint("Old", {1.0f, 2.0f});
        EditWaypointDialog dialog(scratch, dialogs_);
        dialog.show();
        SetText(&dialog, "desc", "New");
        QVERIFY(dialog.close());
        QVERIFY(!dialog.Cancelled());
        QCOMPARE(QString::fromStdString(scratch.TrimmedName()), QString("New"));
    }

    // Each box holds a value that OK would refuse, so a check run on this path would show up as a
    // message.
    void CancelChecksNothingAndStoresNothing() {
        WaypointRecord scratch = MakeWaypoint("Old", {1.0f, 2.0f});
        const WaypointRecord before = scratch;
        EditWaypointDialog dialog(scratch, dialogs_);
        dialog.show();
        Fill(dialog, "", {"99", "99", "x", "999", "99", "y"});
        Click(&dialog, "c_cancel");
        QVERIFY(!dialog.isVisible());
        QVERIFY(dialog.Cancelled());
        QVERIFY(dialogs_.Messages().empty());
        QVERIFY(scratch == before);
    }

    void ExecReturnsWhenConfirmed() {
        WaypointRecord scratch = MakeWaypoint("Old", {1.0f, 2.0f});
        EditWaypointDialog dialog(scratch, dialogs_);
        // Registered before exec(), which blocks until the dialog closes. The refused first click
        // leaves the dialog open, so the same callback can correct the name and click again.
        WhenDialogOpens("gpsewayp", [](QDialog* d) {
            SetText(d, "desc", "");
            Click(d, "c_ok");  // refused: no description
            SetText(d, "desc", "Fine");
            Click(d, "c_ok");
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"No description"});
        QCOMPARE(QString::fromStdString(scratch.TrimmedName()), QString("Fine"));
    }

    // Qt Test calls this before each test and each data row. One test object serves them all, so
    // messages left from an earlier run would break the exact comparisons.
    void init() { dialogs_.Clear(); }
    void cleanup() { QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_); }

  private:
    // The boxes must hold six entries in the order of the names below, since the loop indexes them
    // without looking at the size.
    static void Fill(QDialog& dialog, const QString& desc, const QStringList& boxes) {
        SetText(&dialog, "desc", desc);
        const char* names[] = {"latd", "latm", "latns", "lond", "lonm", "lonwe"};
        for (int i = 0; i < 6; ++i) {
            SetText(&dialog, names[i], boxes[i]);
        }
    }

    ui::ScriptedDialogs dialogs_;
};

QTEST_MAIN(EditWaypointDialogTest)
#include "edit_waypoint_dialog_test.moc"
