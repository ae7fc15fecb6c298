/*
 * Calls the load, append and save commands for waypoint and route files directly, with scripted
 * dialogs and no parent window. A test queues file choices and answers before the call, then
 * checks the messages, what the file dialog was asked to offer, and the store's entries, unsaved
 * flag and remembered name. Input comes from the test data directory, while saved files go to a
 * temporary one. Saves are judged by the bytes on disk, either against a reference file or by
 * size.
 */
#include "waypoints/widgets/file_commands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/file_bytes.h"
#include "ui/scripted_dialogs.h"
#include "waypoints/record_file.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

using waypoints::MakeWaypoint;

namespace {

// The directory macro must expand to a string literal, as it is joined with the path at compile
// time. The slash at the end lets file names be appended directly.
const QString kData = QStringLiteral(VOYAGO_TEST_DATA "/waypoints/");

}  // namespace

class WaypointFileCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        store_ = waypoints::WaypointStore();
        routes_ = waypoints::RouteStore();
        dialogs_.Clear();
        // One temporary directory serves all tests of the class, so files stay from test to test.
        // Each test therefore uses names of its own, such as out.WP and r.RT.
        QVERIFY(dir_.isValid());
    }
    void cleanup() { QVERIFY_DIALOGS_SPENT(dialogs_); }

    void LoadAskForAFileAndRemembersIt() {
        store_.Append(MakeWaypoint("Replaced", {}));
        // The flag is what brings up the question. A load with the flag clear, as in the save test
        // below, goes without it.
        store_.WaypointsUnsaved = true;
        dialogs_.QueueAnswer(ui::Answer::Yes);
        dialogs_.QueueFile(kData + "mixed_flags");  // the dialog adds ".WP"
        waypoints::LoadWaypointsCommand(nullptr, store_, dialogs_);
        QCOMPARE(dialogs_.MessageTexts(),
                 QStringList{QStringLiteral("Waypoints are not saved, load anyway?")});
        QCOMPARE(dialogs_.FileDialogs().size(), std::size_t{1});
        const ui::FileDialogCall& call = dialogs_.FileDialogs().front();
        QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
        QCOMPARE(call.request.filter, QString("Waypointfiles (*.WP)|*.WP"));
        QCOMPARE(call.request.defaultExtension, QString("WP"));
        QCOMPARE(call.request.fileName, QString());
        // The file holds three waypoints. A count of four would mean that the old one had been
        // kept.
        QCOMPARE(store_.WaypointCount(), std::size_t{3});
        QVERIFY(!store_.WaypointsUnsaved);
        QCOMPARE(QString::fromStdString(store_.WaypointFileName), kData + "mixed_flags.WP");
    }

    // Appending the same file twice gives 3 + 3 = 6 waypoints, so duplicates are kept. The
    // cancelled load after it must leave both the count and the name alone.
    void AppendAddsAndCancelChangesNothing() {
        dialogs_.QueueFile(kData + "mixed_flags.WP");
        waypoints::AppendWaypointsCommand(nullptr, store_, dialogs_);
        dialogs_.QueueFile(kData + "mixed_flags.WP");
        waypoints::AppendWaypointsCommand(nullptr, store_, dialogs_);
        QCOMPARE(store_.WaypointCount(), std::size_t{6});
        store_.WaypointFileName = "kept.WP";
        dialogs_.QueueCancel();
        waypoints::LoadWaypointsCommand(nullptr, store_, dialogs_);
        QCOMPARE(store_.WaypointCount(), std::size_t{6});
        QCOMPARE(store_.WaypointFileName, std::string("kept.WP"));
        // Neither the appends nor the cancelled load asked or reported anything.
        QVERIFY(dialogs_.Messages().empty());
    }

    void LoadErrorShowsTheSystemText() {
        dialogs_.QueueFile(dir_.filePath("missing.WP"));
        waypoints::LoadWaypointsCommand(nullptr, store_, dialogs_);
        // The part after the path is the system's own text for a missing file, so this check
        // depends on the platform's wording.
        QCOMPARE(dialogs_.MessageTexts(),
                 QStringList{dir_.filePath("missing.WP") + ": No such file or directory"});
        QVERIFY(dialogs_.Messages().front().beep);
    }

    void SaveOffersTheRememberedNameAndAsksBeforeReplacing() {
        dialogs_.QueueFile(kData + "mixed_flags.WP");
        waypoints::LoadWaypointsCommand(nullptr, store_, dialogs_);
        const QString target = dir_.filePath("out.WP");
        QFile::copy(kData + "mixed_flags.WP", target);  // longer than what is saved
        // The load has just cleared the flag. It is set by hand to show that No leaves it set and
        // that Yes clears it.
        store_.WaypointsUnsaved = true;
        dialogs_.QueueFile(target);
        dialogs_.QueueAnswer(ui::Answer::No);
        waypoints::SaveWaypointsCommand(nullptr, store_, dialogs_);
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"out.WP exists, overwrite?"});
        QCOMPARE(dialogs_.Messages().front().buttons, ui::Buttons::YesNo);
        QCOMPARE(Bytes(target), Bytes(kData + "mixed_flags.WP"));  // No: untouched
        QVERIFY(store_.WaypointsUnsaved);

        dialogs_.Clear();
        dialogs_.QueueFile(target);
        dialogs_.QueueAnswer(ui::Answer::Yes);
        waypoints::SaveWaypointsCommand(nullptr, store_, dialogs_);
        const ui::FileDialogCall& call = dialogs_.FileDialogs().back();
        QVERIFY(call.kind == ui::FileDialogCall::Kind::Save);
        QCOMPARE(call.request.fileName, kData + "mixed_flags.WP");  // a No chose nothing
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"out.WP exists, overwrite?"});
        // The reference is a file of its own, as saving does not reproduce the loaded bytes. Since
        // the old target was longer, a save that failed to cut it off would leave bytes at the end
        // and not match.
        QCOMPARE(Bytes(target), Bytes(kData + "mixed_flags_saved.WP"));
        QVERIFY(!store_.WaypointsUnsaved);
        QCOMPARE(QString::fromStdString(store_.WaypointFileName), target);
    }

    // The check for an empty store comes before the file dialog, so no choice is queued here.
    void SaveWithoutWaypointsOpensNoDialog() {
        waypoints::SaveWaypointsCommand(nullptr, store_, dialogs_);
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"No waypoints"});
        QVERIFY(dialogs_.FileDialogs().empty());
    }

    void RouteLoadMissingFileSaysFileNotFound() {
        dialogs_.QueueFile(dir_.filePath("none"));
        waypoints::LoadRouteCommand(nullptr, routes_, dialogs_);
        const ui::FileDialogCall& call = dialogs_.FileDialogs().front();
        QCOMPARE(call.request.filter, QString("Routefiles (*.RT)|*.RT"));
        QCOMPARE(call.request.defaultExtension, QString("RT"));
        QCOMPARE(call.request.fileName, QString());
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"File not found"});
        // The name is remembered, with the extension added, even though the load failed. A
        // cancelled dialog, by contrast, leaves the waypoint name as it was.
        QCOMPARE(QString::fromStdString(routes_.RouteFileName), dir_.filePath("none.RT"));
    }

    void RouteSaveAsksOnlyForAnExistingFile() {
        routes_.AddEntry(MakeWaypoint("One", {50.0f, 0.0f}));
        routes_.RouteUnsaved = true;
        const QString target = dir_.filePath("r.RT");
        dialogs_.QueueFile(target);
        waypoints::SaveRouteCommand(nullptr, routes_, dialogs_);
        // A fresh route store offers the default name. After a save the chosen file is offered
        // instead, as the second dialog shows.
        QCOMPARE(dialogs_.FileDialogs().front().request.fileName, QString("GPS.RT"));
        QVERIFY(dialogs_.Messages().empty());
        // One entry takes 34 bytes and nothing else is in the file: two entries give 68 further
        // down.
        QCOMPARE(Bytes(target).size(), 34);
        QVERIFY(!routes_.RouteUnsaved);

        // No keeps the file as it is.
        routes_.AddEntry(MakeWaypoint("Two", {51.0f, 0.0f}));
        // With two entries in the store a write would make the file 68 bytes long, so finding 34
        // after the No proves that it was not touched.
        routes_.RouteUnsaved = true;
        dialogs_.QueueFile(target);
        dialogs_.QueueAnswer(ui::Answer::No);
        waypoints::SaveRouteCommand(nullptr, routes_, dialogs_);
        QCOMPARE(dialogs_.FileDialogs().back().request.fileName, target);
        // Holds one question only, although this is the second save: the first found no file and
        // asked nothing.
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"Route exists, overwrite?"});
        QVERIFY(dialogs_.Messages().back().buttons == ui::Buttons::YesNo);
        QVERIFY(dialogs_.Messages().back().beep);
        QCOMPARE(Bytes(target).size(), 34);
        QVERIFY(routes_.RouteUnsaved);

        dialogs_.QueueFile(target);
        dialogs_.QueueAnswer(ui::Answer::Yes);
        waypoints::SaveRouteCommand(nullptr, routes_, dialogs_);
        QCOMPARE(Bytes(target).size(), 68);
        QVERIFY(!routes_.RouteUnsaved);
    }

    // As with waypoints, an empty route is reported before any file is asked for.
    void RouteSaveWithoutEntriesOpensNoDialog() {
        waypoints::SaveRouteCommand(nullptr, routes_, dialogs_);
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"No route"});
        QVERIFY(dialogs_.FileDialogs().empty());
    }

  private:
    waypoints::WaypointStore store_;
    waypoints::RouteStore routes_;
    ui::ScriptedDialogs dialogs_;
    QTemporaryDir dir_;
};

QTEST_MAIN(WaypointFileCommandsTest)
#include "waypoint_file_commands_test.moc"
