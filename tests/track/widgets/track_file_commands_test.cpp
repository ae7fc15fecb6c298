/*
 * Runs the save and load commands for track files against scripted dialogs and a temporary folder.
 * A test queues the file name and the answers, calls the command, then looks at the recorded
 * dialog calls, the messages and the bytes on disk. The queueing has to come first, because a
 * command asks and finishes within the one call.
 */
#include "track/widgets/track_file_commands.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/file_bytes.h"
#include "track/track_store.h"
#include "ui/scripted_dialogs.h"

namespace {

// The labels are 15 seconds apart, well within ten minutes, so the points form one unbroken track.
track::Track ThreePoints() {
    track::Track track;
    track.Append("19-12-96  14:03:27", {52.46f, 4.58f});
    track.Append("19-12-96  14:03:42", {52.47f, 4.57f});
    track.Append("19-12-96  14:03:57", {52.48f, 4.56f});
    return track;
}

// Compares label and coordinates exactly, without a tolerance, so a save and load has to bring
// back the same float values. Breaks and leg lengths are not compared.
bool SamePoints(const track::Track& a, const track::Track& b) {
    // Equal counts keep b[i] in range in the loop below.
    if (a.Count() != b.Count()) {
        return false;
    }
    for (std::size_t i = 0; i < a.Count(); ++i) {
        if (a[i].Name != b[i].Name || a[i].Lat != b[i].Lat || a[i].Lon != b[i].Lon) {
            return false;
        }
    }
    return true;
}

}  // namespace

class TrackFileCommandsTest : public QObject {
    Q_OBJECT

  private:
    // Qt Test runs the slots on one object, so this queue and its log would carry over from test
    // to test if init did not clear them.
    ui::ScriptedDialogs dialogs_;
    // The folder lives as long as the test object and keeps its files between tests, hence a
    // different file name in each test that writes one.
    QTemporaryDir dir_;

    QString Path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

  private slots:
    void init() {
        dialogs_.Clear();
        QVERIFY(dir_.isValid());
    }
    void cleanup() { QVERIFY_DIALOGS_SPENT(dialogs_); }

    void SavingAnEmptyTrackSaysNoTrackWithoutADialog() {
        // No file name is queued: the command has to notice the empty track before it opens a
        // dialog.
        track::SaveTrackCommand(nullptr, track::Track(), dialogs_);
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"No track"});
        QVERIFY(dialogs_.Messages().front().beep);
        QVERIFY(dialogs_.FileDialogs().empty());
    }

    void SaveProposesGpsTrcAndWritesFlaggedRecords() {
        dialogs_.QueueFile(Path("voyage"));  // the dialog adds ".TRC"
        track::SaveTrackCommand(nullptr, ThreePoints(), dialogs_);
        QCOMPARE(dialogs_.FileDialogs().size(), std::size_t{1});
        const ui::FileDialogCall& call = dialogs_.FileDialogs().front();
        QVERIFY(call.kind == ui::FileDialogCall::Kind::Save);
        QCOMPARE(call.request.filter, QString("Trackfiles (*.TRC)|*.TRC"));
        QCOMPARE(call.request.defaultExtension, QString("TRC"));
        QCOMPARE(call.request.fileName, QString("GPS.TRC"));
        const QByteArray bytes = Bytes(Path("voyage.TRC"));
        // Three records of 34 bytes make 102. A record opens with the flag 'A', at offsets 0, 34
        // and 68, and the label follows from the next byte.
        QCOMPARE(bytes.size(), 102);
        QCOMPARE(bytes[0], 'A');
        QCOMPARE(bytes[34], 'A');
        QCOMPARE(bytes[68], 'A');
        QCOMPARE(bytes.mid(1, 18), QByteArray("19-12-96  14:03:27"));
        QVERIFY(dialogs_.Messages().empty());
    }

    void AnExistingFileIsReplacedOnlyAfterYes() {
        // Three bytes are enough to tell the old content from a saved track of 102 bytes.
        WriteBytes(Path("old.TRC"), "old");
        dialogs_.QueueFile(Path("old.TRC"));
        dialogs_.QueueAnswer(ui::Answer::No);
        track::SaveTrackCommand(nullptr, ThreePoints(), dialogs_);
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"Trackfile exists, overwrite?"});
        QVERIFY(dialogs_.Messages().front().buttons == ui::Buttons::YesNo);
        QVERIFY(dialogs_.Messages().front().beep);
        QCOMPARE(Bytes(Path("old.TRC")), QByteArray("old"));

        dialogs_.QueueFile(Path("old.TRC"));
        dialogs_.QueueAnswer(ui::Answer::Yes);
        track::SaveTrackCommand(nullptr, ThreePoints(), dialogs_);
        QCOMPARE(Bytes(Path("old.TRC")).size(), 102);
    }

    void AFailedWriteSaysWhichFileAndWhy() {
        // The folder does not exist, so the file cannot be created and the message carries the
        // system's reason after the full path.
        const QString path = Path("no-such-folder/GPS.TRC");
        dialogs_.QueueFile(path);
        track::SaveTrackCommand(nullptr, ThreePoints(), dialogs_);
        QCOMPARE(dialogs_.MessageTexts(), QStringList{path + ": No such file or directory"});
        QVERIFY(dialogs_.Messages().front().beep);
        QVERIFY(!QFile::exists(path));
    }

    void SavedTrackLoadsAsTheTrace() {
        const track::Track recorded = ThreePoints();
        dialogs_.QueueFile(Path("round.TRC"));
        track::SaveTrackCommand(nullptr, recorded, dialogs_);
        track::Track trace;
        // Given without its extension; the dialog completes it to the file saved above.
        dialogs_.QueueFile(Path("round"));
        track::LoadTrackCommand(nullptr, trace, dialogs_);
        // The save dialog is first in the log, so the load dialog is the last one.
        const ui::FileDialogCall& call = dialogs_.FileDialogs().back();
        QVERIFY(call.kind == ui::FileDialogCall::Kind::Open);
        QCOMPARE(call.request.filter, QString("Trackfiles (*.TRC)|*.TRC"));
        QCOMPARE(call.request.defaultExtension, QString("TRC"));
        QCOMPARE(call.request.fileName, QString());
        QVERIFY(SamePoints(trace, recorded));
        QVERIFY(dialogs_.Messages().empty());
    }

    void AFileThatCannotBeReadKeepsTheTrace() {
        track::Track trace = ThreePoints();
        dialogs_.QueueFile(Path("missing.TRC"));
        track::LoadTrackCommand(nullptr, trace, dialogs_);
        QCOMPARE(dialogs_.MessageTexts(), QStringList{"File not found"});
        QVERIFY(dialogs_.Messages().front().beep);
        QVERIFY(SamePoints(trace, ThreePoints()));

        // Cancelling must leave the trace alone and say nothing: the single message counted below
        // is still the one about the missing file.
        dialogs_.QueueCancel();
        track::LoadTrackCommand(nullptr, trace, dialogs_);
        QVERIFY(SamePoints(trace, ThreePoints()));
        QCOMPARE(dialogs_.Messages().size(), std::size_t{1});
    }

    void AShortLastRecordIsReportedAndTheWholeOnesLoaded() {
        dialogs_.QueueFile(Path("short.TRC"));
        track::SaveTrackCommand(nullptr, ThreePoints(), dialogs_);
        QByteArray bytes = Bytes(Path("short.TRC"));
        // Keeps 78 bytes: two records of 34 and the first 10 bytes of the third. Those 10 are the
        // number the message has to name.
        WriteBytes(Path("short.TRC"), bytes.left(34 * 2 + 10));
        track::Track trace;
        dialogs_.QueueFile(Path("short.TRC"));
        track::LoadTrackCommand(nullptr, trace, dialogs_);
        QCOMPARE(trace.Count(), std::size_t{2});
        QCOMPARE(dialogs_.MessageTexts(),
                 QStringList{"The last 10 bytes of short.TRC do not make a whole record; they "
                             "were not loaded"});
    }
};

// The Q_OBJECT class is defined in this .cpp, so its generated moc code is included below, after
// the class.
QTEST_MAIN(TrackFileCommandsTest)
#include "track_file_commands_test.moc"
