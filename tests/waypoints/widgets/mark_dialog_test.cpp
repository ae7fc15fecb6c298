/*
 * Checks the dialog that saves a marked position as a waypoint or makes it the goto target. The
 * mark lives in the store and not in the dialog: the constructor sets it from the current position
 * if there is none, so tests that want another mark set it before creating the dialog. Ok moves
 * the mark into the waypoint list, Go copies it to go_ and keeps it, and Cancel clears it.
 */
#include "waypoints/widgets/mark_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "modal_helper.h"
#include "nav/goto_request.h"
#include "settings/app_settings.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/waypoint_store.h"

using waypoints::MarkDialog;

class MarkDialogTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        store_ = waypoints::WaypointStore();
        go_ = nav::GotoRequest();
        settings_ = settings::AppSettings();
        settings_.CurLat = 52.5f;
        settings_.CurLon = -4.25f;
        dialogs_.Clear();
    }
    void cleanup() { QVERIFY_NO_UNEXPECTED_DIALOGS(dialogs_); }

    void NoMarkTakesTheCurrentPosition() {
        MarkDialog dialog(store_, go_, settings_, dialogs_);
        QCOMPARE(dialog.windowTitle(), QString("GPS-mark"));
        // The store's mark is set by the constructor alone, before any button is clicked.
        QCOMPARE(store_.Mark(), (nav::Position{52.5f, -4.25f}));
        QCOMPARE(dialog.findChild<QLabel*>("position")->text(),
                 QString("52\u00B0 30.00' N / 4\u00B0 15.00' W"));
        QCOMPARE(dialog.findChild<QLineEdit*>("mark")->maxLength(), 25);
    }

    void OkAddsTheMarkAsAWaypoint() {
        // Differs from the position in the settings, so the test also shows that an existing mark
        // is not overwritten.
        store_.SetMark({10.0f, 20.0f});
        MarkDialog dialog(store_, go_, settings_, dialogs_);
        dialog.show();
        SetText(&dialog, "mark", "Wreck");
        Click(&dialog, "ok");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(store_.WaypointCount(), 1u);
        QCOMPARE(QString::fromStdString(store_.At(0).TrimmedName()), QString("Wreck"));
        QCOMPARE(store_.At(0).Pos(), (nav::Position{10.0f, 20.0f}));
        // Ok uses the mark up, so the next dialog starts again from the current position.
        QVERIFY(!store_.Mark().IsSet());
        QVERIFY(store_.WaypointsUnsaved);
        QVERIFY(!go_.IsSet());
    }

    void OkWithoutANameUsesDateAndTime() {
        // Day and month differ, so that a swap of the two shows.
        MarkDialog dialog(store_, go_, settings_, dialogs_, nullptr,
                          [] { return nmea::LocalDateTime{2026, 3, 14, 9, 5, 7}; });
        dialog.show();
        Click(&dialog, "ok");
        QCOMPARE(store_.WaypointCount(), 1u);
        // Day, month and year come in that order with two digits each, and single digits get a
        // leading zero: 2026, 3, 14 and 9, 5, 7 give 14-03-26 / 09:05:07.
        QCOMPARE(QString::fromStdString(store_.At(0).TrimmedName()),
                 QString("14-03-26 / 09:05:07"));
        // The generated name is also written into the edit box, which can still be read after the
        // dialog has closed.
        QCOMPARE(dialog.findChild<QLineEdit*>("mark")->text(), QString("14-03-26 / 09:05:07"));
    }

    void OkWithoutAnyPositionJustCloses() {
        // Latitude and longitude both 0 count as no position, so there is nothing to mark and Ok
        // adds no waypoint.
        settings_.CurLat = 0.0f;
        settings_.CurLon = 0.0f;
        MarkDialog dialog(store_, go_, settings_, dialogs_);
        dialog.show();
        Click(&dialog, "ok");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(store_.WaypointCount(), 0u);
        QVERIFY(!store_.WaypointsUnsaved);
    }

    void GoToRequestsTheMarkAndKeepsIt() {
        store_.SetMark({10.0f, 20.0f});
        MarkDialog dialog(store_, go_, settings_, dialogs_);
        dialog.show();
        Click(&dialog, "go");
        QVERIFY(!dialog.isVisible());
        QCOMPARE(go_.GotoLat, 10.0f);
        QCOMPARE(go_.GotoLon, 20.0f);
        // Unlike Ok and Cancel, Go leaves the mark set, and it adds no waypoint.
        QCOMPARE(store_.Mark(), (nav::Position{10.0f, 20.0f}));
        QCOMPARE(store_.WaypointCount(), 0u);
    }

    void CancelDropsTheMark() {
        store_.SetMark({10.0f, 20.0f});
        MarkDialog dialog(store_, go_, settings_, dialogs_);
        dialog.show();
        Click(&dialog, "cancel");
        QVERIFY(!dialog.isVisible());
        QVERIFY(!store_.Mark().IsSet());
        QCOMPARE(store_.WaypointCount(), 0u);
        QVERIFY(!go_.IsSet());
    }

  private:
    // The dialogs work directly on these objects, so tests can read the outcome here after a
    // click.
    waypoints::WaypointStore store_;
    nav::GotoRequest go_;
    settings::AppSettings settings_;
    ui::ScriptedDialogs dialogs_;
};

QTEST_MAIN(MarkDialogTest)
#include "mark_dialog_test.moc"
