#pragma once

#include <QObject>
#include <QString>

#include "nmea/test_file.h"

class QTimer;
class QWidget;

namespace app {
class AppContext;
}
namespace ui {
class DialogService;
}

namespace nmea {

// "&Output to testfile" and "&Input from testfile": recording every assembled sentence into a
// test file, and replaying a test file into the sentence buffer at TestRate lines a second on
// the main window's testtimer. The two share the one test file and exclude each other; both are
// reported to the context's input sources, which the menu follows.
class TestFileController : public QObject {
    Q_OBJECT

  public:
    // `testtimer` ticks the replay; `rectimer` is the assembly timer that replay switches on and
    // off; `dialogParent` owns the dialogs. All must outlive the controller.
    TestFileController(app::AppContext& context, ui::DialogService& dialogs, QTimer& testtimer,
                       QTimer& rectimer, QWidget* dialogParent, QObject* parent = nullptr);
    ~TestFileController() override;

    // "&Output to testfile": stops a running recording, or asks for a file and starts one.
    void ToggleRecording();
    // The start half of the toggle: the save dialog, "Testfile exists, overwrite?", then
    // recording. Whether recording started.
    bool TestFileOpenForRecording();
    void StopRecording();
    bool Recording() const;

    // "&Input from testfile": stops a running replay, or asks for a file and replays it.
    void ToggleReplay();
    // The start half of the toggle: the open dialog, then StartReplay. Whether replay started.
    bool TestFileOpenForReplay();
    // Replays the file as if it had been chosen in the dialog (also the command line's "f").
    bool StartReplay(const QString& path);
    void StopReplay();
    bool Replaying() const;

    // The testtimer's tick: one line into the sentence buffer, or " End of testfile".
    void ReplayTick();

    // 1000 / TestRate milliseconds, rounded; a rate below 1 counts as 1.
    static int ReplayInterval(int testRate);

    // The recording file, empty while none is recorded.
    const QString& RecordingFile() const { return recordingFile_; }

  signals:
    // The live labels changed outside the assembly.
    void liveLabelsChanged();

  private:
    void OnRecordingFailed();
    // The system's text for the error, after the file's name.
    void ShowFileError(int errorNumber, const QString& file);

    app::AppContext& context_;
    ui::DialogService& dialogs_;
    QTimer& testtimer_;
    QTimer& rectimer_;
    QWidget* dialogParent_;
    TestFileRecorder recorder_;
    TestFileReader reader_;
    QString recordingFile_;
    QString replayFile_;
    bool failureQueued_ = false;
};

}  // namespace nmea
