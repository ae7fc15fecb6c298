/*
 * Connects test files to the sentence assembler in both directions. Recording installs a callback
 * in the assembler that passes sentences to the recorder. Replay runs the other way: testtimer
 * ticks append text from the reader to the assembler's buffer, and rectimer runs the assembly that
 * decodes it. Neither direction keeps a flag of its own: recording is whatever the assembler
 * reports, replay lasts as long as the reader is open, and each start path from the toggles checks
 * the other. Shutting down therefore has a fixed order, with the feed cut before its file is
 * closed.
 */
#include "nmea/widgets/test_file_controller.h"

#include <QTimer>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/app_context.h"
#include "ui/dialog_service.h"

namespace nmea {

namespace {

// Both commands ask with the same settings: read-only box hidden, no proposed name.
ui::FileRequest TestFileRequest() {
    ui::FileRequest request;
    request.filter = QStringLiteral("Testfiles (*.TST)|*.TST");
    request.defaultExtension = QStringLiteral("TST");
    request.hideReadOnly = true;
    return request;
}

std::filesystem::path PathOf(const QString& name) {
    return std::filesystem::path(name.toStdString());
}

}  // namespace

TestFileController::TestFileController(app::AppContext& context, ui::DialogService& dialogs,
                                       QTimer& testtimer, QTimer& rectimer, QWidget* dialogParent,
                                       QObject* parent)
    : QObject(parent),
      context_(context),
      dialogs_(dialogs),
      testtimer_(testtimer),
      rectimer_(rectimer),
      dialogParent_(dialogParent) {
    connect(&testtimer_, &QTimer::timeout, this, &TestFileController::ReplayTick);
}

TestFileController::~TestFileController() {
    // The assembler outlives the controller; it must not call into it afterwards.
    context_.assembler.ClearRecorder();
}

// Rate 3 gives lround(333.3) = 333 ms and rate 0 gives 1000 ms. Above 2000 the quotient rounds to
// 0, which the outer max lifts to 1, because a QTimer with interval 0 fires on every pass of the
// event loop.
int TestFileController::ReplayInterval(int testRate) {
    const int rate = std::max(1, testRate);
    return std::max(1, static_cast<int>(std::lround(1000.0 / rate)));
}

bool TestFileController::Recording() const {
    return context_.assembler.TestRecording();
}

bool TestFileController::Replaying() const {
    return reader_.IsOpen();
}

void TestFileController::ToggleRecording() {
    if (Recording()) {
        StopRecording();
    } else if (!Replaying()) {
        TestFileOpenForRecording();
    }
}

bool TestFileController::TestFileOpenForRecording() {
    const std::optional<QString> name = dialogs_.SaveFile(dialogParent_, TestFileRequest());
    if (!name) {
        return false;
    }
    const std::filesystem::path path = PathOf(*name);
    // Asked before the recorder opens the file, so a No returns with recorder, assembler and input
    // sources untouched.
    if (TestFileExists(path) &&
        dialogs_.ShowMessage(dialogParent_, QStringLiteral("Testfile exists, overwrite?"),
                             ui::Buttons::YesNo, true) != ui::Answer::Yes) {
        return false;
    }
    TestFileError error;
    if (!recorder_.Open(path, error)) {
        ShowFileError(error.Number, *name);
        return false;
    }
    recordingFile_ = *name;
    failureQueued_ = false;
    // Called inside the assembly: a failure is only noted here and dealt with afterwards,
    // because a message box would let the assembly timer run into the assembly again.
    context_.assembler.SetRecorder([this](std::string_view sentence) {
        // Further sentences may fail before the queued call runs; the flag keeps it to one call,
        // and so one message, per recording.
        if (!recorder_.Write(sentence) && !failureQueued_) {
            failureQueued_ = true;
            QMetaObject::invokeMethod(this, &TestFileController::OnRecordingFailed,
                                      Qt::QueuedConnection);
        }
    });
    context_.sources.Start(InputSource::Recording);
    return true;
}

void TestFileController::StopRecording() {
    if (!Recording()) {
        return;
    }
    // The callback goes first, so no sentence can reach a recorder that is already closed.
    context_.assembler.ClearRecorder();
    recorder_.Close();
    recordingFile_.clear();
    context_.sources.Stop(InputSource::Recording);
}

void TestFileController::OnRecordingFailed() {
    // This runs later from the event loop, when the user may already have stopped the recording or
    // begun another; without a failed recorder there is nothing to report.
    if (!Recording() || !recorder_.Failed()) {
        return;
    }
    // Both values are copied because StopRecording clears the name and closes the recorder.
    // Stopping comes before the box, as the assembly timer keeps running while the box is open.
    const int errorNumber = recorder_.LastError().Number;
    const QString file = recordingFile_;
    StopRecording();
    ShowFileError(errorNumber, file);
}

void TestFileController::ToggleReplay() {
    if (Replaying()) {
        StopReplay();
    } else if (!Recording()) {
        TestFileOpenForReplay();
    }
}

bool TestFileController::TestFileOpenForReplay() {
    const std::optional<QString> name = dialogs_.OpenFile(dialogParent_, TestFileRequest());
    if (!name) {
        return false;
    }
    return StartReplay(*name);
}

bool TestFileController::StartReplay(const QString& path) {
    // Repeated here because callers can come directly, without the check in ToggleReplay.
    if (Replaying() || Recording()) {
        return false;
    }
    TestFileError error;
    if (!reader_.Open(PathOf(path), error)) {
        ShowFileError(error.Number, path);
        return false;
    }
    replayFile_ = path;
    context_.decoders.InputStarted();
    context_.sources.Start(InputSource::Replay);
    // The rate is read at the start, so a TestRate changed during a replay counts from the next
    // one.
    testtimer_.setInterval(ReplayInterval(context_.settings.TestRate));
    testtimer_.start();
    rectimer_.start();
    return true;
}

void TestFileController::StopReplay() {
    if (!reader_.IsOpen()) {
        return;
    }
    testtimer_.stop();
    // The lines of the last second are still waiting for the assembly timer, which stops now:
    // decoded here, they leave the last replayed position and nothing for a later input.
    context_.assembler.AssembleSentences();
    rectimer_.stop();
    // Cleared after the last assembly, which could otherwise set them again from the replayed
    // lines.
    context_.nav.SpeedKnots = 0.0f;
    context_.nav.GpsVariation = 0.0f;
    reader_.Close();
    context_.sources.Stop(InputSource::Replay);
    emit liveLabelsChanged();
}

void TestFileController::ReplayTick() {
    if (!reader_.IsOpen()) {
        testtimer_.stop();
        return;
    }
    // A read error also ends up here; Failed() tells it from the normal end of the file.
    if (reader_.AtEnd()) {
        // Stopped before the box, which would otherwise meet the next ticks at the end again.
        testtimer_.stop();
        if (reader_.Failed()) {
            ShowFileError(reader_.LastError().Number, replayFile_);
        } else {
            dialogs_.ShowMessage(dialogParent_, QStringLiteral(" End of testfile"));
        }
        // The reader stays open until the box is answered, so Replaying() remains true meanwhile
        // and ToggleRecording cannot start a recording.
        StopReplay();
        return;
    }
    context_.assembler.Append(reader_.NextText());
}

void TestFileController::ShowFileError(int errorNumber, const QString& file) {
    dialogs_.ShowMessage(dialogParent_,
                         file + QStringLiteral(": ") + ui::SystemErrorText(errorNumber));
}

}  // namespace nmea
