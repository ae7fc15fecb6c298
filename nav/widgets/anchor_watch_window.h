#pragma once

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

#include "nav/anchor_watch.h"
#include "nav/calc.h"
#include "ui/child_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace nmea {
struct LiveLabels;
struct NavState;
}  // namespace nmea
namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
}

namespace nav {

class AlarmFlash;

// What the anchor watch reads and writes; everything must outlive the window.
struct AnchorWatchWindowState {
    settings::AppSettings& settings;  // CurLat, CurLon, the unit, UserVariation; AnchorWatch kept
    const nmea::NavState& nav;        // GpsVariation
    const nmea::LiveLabels& labels;   // inputlab: empty while no input source runs
    // Counts every new current position (the decoders' PositionUpdates, which the simulator
    // also advances).
    const std::uint64_t& positionUpdates;
    CalcRecord& calc;
};

// The time source of the fix freshness test; tests hand in their own.
using SteadyClockFunction = std::function<SteadyTime()>;

// gpswatch, "GPS-anchor watch": takes the vessel's position as the anchor position when it
// opens and, once "&Ok" has accepted an alarm range, measures every ten seconds how far and in
// which direction the vessel has moved from it. Outside the range, or without a fresh fix ("No
// fix": no input source runs or no new position for 30 seconds), it beeps and flashes five
// times a second without taking the focus.
class AnchorWatchWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    AnchorWatchWindow(const AnchorWatchWindowState& state, ui::DialogService& dialogs,
                      QWidget* parent = nullptr, SteadyClockFunction clock = {});
    ~AnchorWatchWindow() override;

    // The ten-second measurement (Timer1) and one alarm tick (Timer2); the timers call them.
    void Measure();
    void AlarmTick();

  protected:
    void OnClosing() override;

  private:
    void BuildControls();
    void OnOk();

    AnchorWatchWindowState state_;
    ui::DialogService& dialogs_;
    SteadyClockFunction clock_;
    std::optional<AnchorWatchState> watch_;

    QLineEdit* range_ = nullptr;
    QLabel* measure_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* bearingT_ = nullptr;
    QLabel* bearingM_ = nullptr;
    QLabel* distance_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer timer1_;
    QTimer timer2_;
    AlarmFlash* flash_ = nullptr;
    bool measuring_ = false;  // a measurement waits on a message box
};

}  // namespace nav
