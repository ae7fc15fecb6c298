#pragma once

#include <QString>

#include <memory>

#include "nav/calc.h"
#include "nav/calculator.h"
#include "nav/position.h"
#include "ui/child_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nmea {
struct NavState;
}
namespace settings {
struct AppSettings;
}
namespace ui {
class DialogService;
}
namespace waypoints {
class WaypointStore;
}

namespace nav {

class PositionGroup;

// What the course calculator reads and writes; everything must outlive the window.
struct CalculatorWindowState {
    const settings::AppSettings& settings;  // the unit, UserVariation
    const nmea::NavState& nav;              // GpsVariation
    CalcRecord& calc;
    waypoints::WaypointStore& waypoints;  // the lists; the mark position for "Add &waypoint"
};

// gpscalc, "GPS-calculations": course and distance between two positions ("&Course/Dist."),
// the end position from position 1 with a course and a distance ("End &position"), and the end
// position handed to the mark dialog to be kept as a waypoint ("Add &waypoint"). The true and
// the magnetic course box follow each other as either is typed in, with the variation taken
// when the window opened.
class CalculatorWindow : public ui::ChildWindow {
    Q_OBJECT

  public:
    CalculatorWindow(const CalculatorWindowState& state, ui::DialogService& dialogs,
                     QWidget* parent = nullptr);
    ~CalculatorWindow() override;

    // Empties both waypoint lists and fills them again from the store.
    void RefillWaypointLists();

  signals:
    // "Add &waypoint" has set the mark position to position 2: the mark dialog is to run,
    // modally, before this signal returns (connect it directly); both lists are refilled after.
    void markDialogRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void Choose(QComboBox* list, PositionGroup& group, int index);
    void OnCourseChanged();
    void OnMagneticChanged();
    void CourseDistanceCommand();
    void EndPositionCommand();
    void AddWaypointCommand();
    bool ReadInto(PositionGroup& group, const char* suffix, Position& position);
    CalculatorBoxes Boxes() const;
    void Finish(const CalculatorBoxes& boxes, CalculatorOutcome& outcome);

    CalculatorWindowState state_;
    ui::DialogService& dialogs_;
    float variation_ = 0.0f;  // sampled when the window opens
    QString lastFocused_;     // "course" or "course_m": the box the user last entered
    bool carrying_ = false;   // one course box is being set from the other

    std::unique_ptr<PositionGroup> position1_;
    std::unique_ptr<PositionGroup> position2_;
    QComboBox* wplist1_ = nullptr;
    QComboBox* wplist2_ = nullptr;
    QLineEdit* course_ = nullptr;
    QLineEdit* courseM_ = nullptr;
    QLineEdit* dist_ = nullptr;
    QLabel* measure_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
};

}  // namespace nav
