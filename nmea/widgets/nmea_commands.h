#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

namespace app {
class AppContext;
struct StartOptions;
}  // namespace app
namespace ui {
class ChildWindow;
class CommandMenu;
class DialogService;
}  // namespace ui

class QTimer;

namespace nmea {

class TestFileController;

// The "&NMEA" menu's windows and test-file commands, wired to the main window: "All &Messages",
// the five value windows and "&Simulate NMEA" open their window inside the main window's area
// (or bring the open one to the front), "&Output to testfile" and "&Input from testfile" toggle
// recording and replay, and the menu rules follow every window and input source.
class NmeaCommands : public QObject {
    Q_OBJECT

  public:
    // Everything handed in must outlive the commands; the windows open inside the menu's area,
    // and the commands are a child of the menu's owner.
    NmeaCommands(app::AppContext& context, ui::DialogService& dialogs, ui::CommandMenu& menu,
                 QTimer& testtimer, QTimer& rectimer);
    ~NmeaCommands() override;

    // Opens the window of that name ("gpsmess", "gpsloc", "gpsdest", "gpsrma", "gpsgga",
    // "gpsvtg", "gpssimul"), or brings it to the front when it is open.
    ui::ChildWindow* Open(const QString& name);
    // The open window of that name, or null.
    ui::ChildWindow* Window(const QString& name) const;

    TestFileController& TestFiles() const { return *testFiles_; }

    // After start-up: "f" replays its test file, then "s" opens the simulator, each only when
    // the running sources allow its menu command (communication started by "g" excludes the
    // replay, and a replay the simulator).
    void StartFromCommandLine(const app::StartOptions& options);

  signals:
    // The live labels changed outside the assembly timer's tick.
    void liveLabelsChanged();

  private:
    ui::ChildWindow* Create(const QString& name);
    void Connect(const char* item, const QString& window);

    app::AppContext& context_;
    ui::DialogService& dialogs_;
    ui::CommandMenu& menu_;
    TestFileController* testFiles_ = nullptr;
    QHash<QString, QPointer<ui::ChildWindow>> windows_;
};

}  // namespace nmea
