#pragma once

#include <QTimer>

#include "nav/coordinates.h"
#include "nmea/input_sources.h"
#include "nmea/simulator.h"
#include "ui/child_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DialogService;
}
namespace waypoints {
class WaypointStore;
}

namespace nmea {

// "GPS-simulation" (gpssimul): the user sets a start position (typed or from a stored
// waypoint), a course and a speed, and "&Start" moves the vessel once a second by Timer1;
// "&Ajust" takes a new course and speed while it runs, "&Stop" or closing ends it after Yes to
// "Cancel simulation?".
class SimulatorWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    // `fix` is what the simulator writes (position, navigation state, live labels, calculation
    // record, clock); the window reports its opening, its start and its closing to `sources`.
    // They, the store and the dialogs must outlive the window.
    SimulatorWindow(DecoderContext& fix, const waypoints::WaypointStore& store,
                    InputSourceRecord& sources, ui::DialogService& dialogs,
                    QWidget* parent = nullptr);

    bool Running() const { return timer1_.isActive(); }
    const Simulator& Core() const { return simulator_; }

    // "&Start" / "&Ajust" and Timer1's tick.
    void Start();
    void Tick();

  signals:
    // The live labels changed (start, every tick, closing): the main window shows them.
    void liveLabelsChanged();

  protected:
    void OnOpened() override;
    bool MayClose() override;
    void OnClosing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* AddBox(const char* name);
    void BuildLayout();
    nav::PositionBoxes PositionTexts() const;
    void ShowPositionTexts(const nav::PositionBoxes& boxes);
    void OnWaypointChosen(int item);
    void OnCourseChanged(QLineEdit* changed, QLineEdit* other, bool magnetic);
    void SetRunningLook(bool running);

    Simulator simulator_;
    const waypoints::WaypointStore& store_;
    InputSourceRecord& sources_;
    ui::DialogService& dialogs_;

    QComboBox* wplist_ = nullptr;
    QLineEdit* latd_ = nullptr;
    QLineEdit* latm_ = nullptr;
    QLineEdit* latns_ = nullptr;
    QLineEdit* lond_ = nullptr;
    QLineEdit* lonm_ = nullptr;
    QLineEdit* lonwe_ = nullptr;
    QLineEdit* course_ = nullptr;
    QLineEdit* courseM_ = nullptr;
    QLineEdit* speed_ = nullptr;
    QLabel* measure_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer timer1_;
    bool updatingCourse_ = false;  // a course box is being written from the other one
    bool poleReported_ = false;
};

}  // namespace nmea
