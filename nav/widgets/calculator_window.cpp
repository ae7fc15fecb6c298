/*
 * Does position arithmetic on what stands in the boxes. Each calculation command takes a snapshot
 * through Boxes, hands it to a calculation function that may rewrite it, puts texts back and ends
 * in Finish, which reports a failure or publishes the record to the shared calc. Separately, the
 * two course boxes are converted into each other as their text changes, governed by carrying_ and
 * lastFocused_. Choosing a waypoint from a list fills the position group beside it, and
 * AddWaypointCommand passes position 2 on through the store's mark.
 */
#include "nav/widgets/calculator_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

#include "nav/calculator.h"
#include "nav/coordinates.h"
#include "nav/number_text.h"
#include "nav/units.h"
#include "nav/widgets/position_group.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "waypoints/waypoint_store.h"

namespace nav {
namespace {

// These strings serve both as object names of the course boxes and as the values of lastFocused_,
// so the comparisons hold only while both uses share them.
const QString kCourse = QStringLiteral("course");
const QString kCourseM = QStringLiteral("course_m");

// Only a box whose text changed is set, so that the course carried over follows real changes.
void SetIfChanged(QLineEdit* box, const std::string& text) {
    const QString changed = QString::fromStdString(text);
    if (box->text() != changed) {
        box->setText(changed);
    }
}

QLineEdit* Box(QWidget* parent, const QString& name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("88888.888")) + 12);
    ui::SelectAllOnFocus(box);
    return box;
}

QComboBox* WaypointList(QWidget* parent, const char* name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setMinimumContentsLength(25);
    return list;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

}  // namespace

CalculatorWindow::CalculatorWindow(const CalculatorWindowState& state, ui::DialogService& dialogs,
                                   QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpscalc"), QStringLiteral("GPS-calculations"), parent),
      state_(state),
      dialogs_(dialogs) {
    BuildControls();
    measure_->setText(QString::fromStdString(state_.settings.DistanceUnit));
    RefillWaypointLists();
    ui::FollowChanges(this, state_.waypoints.Changes(), [this] {
        RefillWaypointList(wplist1_, state_.waypoints);
        RefillWaypointList(wplist2_, state_.waypoints);
    });
    // No course text is set before this point, so no conversion runs with the initial 0.
    variation_ = EffectiveVariation(state_.settings.UserVariation, state_.nav.GpsVariation);
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* positions = new QGridLayout;
    position1_ = std::make_unique<PositionGroup>(this, positions, 0, QStringLiteral("1"),
                                                 QStringLiteral("Latitude 1"),
                                                 QStringLiteral("Longitude 1"));
    position2_ = std::make_unique<PositionGroup>(this, positions, 2, QStringLiteral("2"),
                                                 QStringLiteral("Latitude 2"),
                                                 QStringLiteral("Longitude 2"));
    wplist1_ = WaypointList(this, "wplist1");
    wplist2_ = WaypointList(this, "wplist2");
    positions->addWidget(wplist1_, 0, 6);
    positions->addWidget(wplist2_, 2, 6);
    layout->addLayout(positions);

    auto* entries = new QGridLayout;
    course_ = Box(this, kCourse);
    courseM_ = Box(this, kCourseM);
    dist_ = Box(this, QStringLiteral("dist"));
    measure_ = new QLabel(QStringLiteral("miles"), this);
    measure_->setObjectName(QStringLiteral("measure"));
    entries->addWidget(new QLabel(QStringLiteral("Course"), this), 0, 0);
    entries->addWidget(course_, 0, 1);
    entries->addWidget(new QLabel(QStringLiteral("T"), this), 0, 2);
    entries->addWidget(courseM_, 0, 3);
    entries->addWidget(new QLabel(QStringLiteral("M"), this), 0, 4);
    entries->addWidget(new QLabel(QStringLiteral("Distance"), this), 1, 0);
    entries->addWidget(dist_, 1, 1);
    entries->addWidget(measure_, 1, 2, 1, 3);
    entries->setColumnStretch(5, 1);
    layout->addLayout(entries);

    auto* buttons = new QHBoxLayout;
    command1_ = Button(this, "Command1", QStringLiteral("&Course/Dist."));
    command2_ = Button(this, "Command2", QStringLiteral("End &position"));
    command3_ = Button(this, "Command3", QStringLiteral("Add &waypoint"));
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    buttons->addWidget(command3_);
    buttons->addStretch();
    layout->addLayout(buttons);

    course_->installEventFilter(this);
    courseM_->installEventFilter(this);
    connect(course_, &QLineEdit::textChanged, this, &CalculatorWindow::OnCourseChanged);
    connect(courseM_, &QLineEdit::textChanged, this, &CalculatorWindow::OnMagneticChanged);
    // The activated signal comes only from a choice by the user, so refilling a list or clearing
    // its index in code does not overwrite the position boxes.
    connect(wplist1_, &QComboBox::activated, this,
            [this](int index) { Choose(wplist1_, *position1_, index); });
    connect(wplist2_, &QComboBox::activated, this,
            [this](int index) { Choose(wplist2_, *position2_, index); });
    connect(command1_, &QPushButton::clicked, this, &CalculatorWindow::CourseDistanceCommand);
    connect(command2_, &QPushButton::clicked, this, &CalculatorWindow::EndPositionCommand);
    connect(command3_, &QPushButton::clicked, this, &CalculatorWindow::AddWaypointCommand);
}

void CalculatorWindow::RefillWaypointLists() {
    FillWaypointList(wplist1_, state_.waypoints);
    FillWaypointList(wplist2_, state_.waypoints);
}

void CalculatorWindow::Choose(QComboBox* list, PositionGroup& group, int index) {
    group.ShowListedWaypoint(list, index, state_.waypoints);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the two course boxes count: moving on to the distance box or a button leaves
    // lastFocused_ as it was. The event is passed on, as the boxes still need it to take the
    // focus.
    if (event->type() == QEvent::FocusIn && (watched == course_ || watched == courseM_)) {
        lastFocused_ = watched->objectName();
    }
    return ui::ChildWindow::eventFilter(watched, event);
}

// The box carried over is set while `carrying_` holds, so its own change never carries back:
// the last-focused rule alone would let two programmatic changes chase each other.
void CalculatorWindow::OnCourseChanged() {
    // Say the user types in the true box: lastFocused_ is "course", the magnetic box is set, and
    // its textChanged, which arrives during setText, ends at once in OnMagneticChanged because
    // carrying_ is true. If the magnetic box was entered last, a change of the true box made in
    // code stops here and the magnetic text stays as typed.
    if (carrying_ || lastFocused_ == kCourseM) {
        return;
    }
    carrying_ = true;
    courseM_->setText(
        QString::fromStdString(CarriedMagneticCourse(course_->text().toStdString(), variation_)));
    carrying_ = false;
}

void CalculatorWindow::OnMagneticChanged() {
    // Before either box has had the focus lastFocused_ is empty, which blocks neither direction.
    if (carrying_ || lastFocused_ == kCourse) {
        return;
    }
    carrying_ = true;
    course_->setText(
        QString::fromStdString(CarriedTrueCourse(courseM_->text().toStdString(), variation_)));
    carrying_ = false;
}

CalculatorBoxes CalculatorWindow::Boxes() const {
    return {position1_->Boxes(), position2_->Boxes(), course_->text().toStdString(),
            dist_->text().toStdString()};
}

// The result reaches the boxes and the shared record before any message is shown: while a
// message box is open the go-to window's timer fills the shared record with its own.
void CalculatorWindow::Finish(const CalculatorBoxes& boxes, CalculatorOutcome& outcome) {
    // Position 1 is written back even on failure; the commands deal with position 2, course and
    // distance themselves, since which of these are input differs between them.
    position1_->SetBoxes(boxes.position1);
    if (!outcome.ok) {
        dialogs_.ShowMessage(this, QString::fromStdString(outcome.failure));
        return;
    }
    state_.calc = outcome.record;
    outcome.messages.Release(ui::MessageSinkFor(dialogs_, this));
}

void CalculatorWindow::CourseDistanceCommand() {
    CalculatorBoxes boxes = Boxes();
    CalculatorOutcome outcome = CalculateCourseDistance(boxes, state_.settings.DistanceFactor);
    position2_->SetBoxes(boxes.position2);
    if (outcome.ok) {
        // The result is a true course, so the true box is made the leading one first; otherwise
        // OnCourseChanged would ignore it after an entry in the magnetic box and leave an old
        // magnetic course standing.
        lastFocused_ = kCourse;
        course_->setText(QString::fromStdString(boxes.course));
        dist_->setText(QString::fromStdString(boxes.dist));
    }
    Finish(boxes, outcome);
}

void CalculatorWindow::EndPositionCommand() {
    CalculatorBoxes boxes = Boxes();
    CalculatorOutcome outcome = CalculateEndPosition(boxes, state_.settings.DistanceFactor);
    // Course and distance are input here and come back even on failure, while position 2, the
    // result, is replaced only on success.
    SetIfChanged(course_, boxes.course);
    SetIfChanged(dist_, boxes.dist);
    if (outcome.ok) {
        position2_->SetBoxes(boxes.position2);
        // The calculated position need not be the waypoint chosen before, so the list shows none.
        wplist2_->setCurrentIndex(-1);
    }
    Finish(boxes, outcome);
}

// On failure the message is shown and the caller's position stays untouched, so the caller has to
// check the result before using it.
bool CalculatorWindow::ReadInto(PositionGroup& group, const char* suffix, Position& position) {
    const ReadPositionResult read = group.Read(suffix);
    if (!read.ok) {
        dialogs_.ShowMessage(this, QString::fromStdString(read.message));
        return false;
    }
    position = read.position;
    return true;
}

void CalculatorWindow::AddWaypointCommand() {
    Position end;
    if (!ReadInto(*position2_, "2", end)) {
        return;
    }
    // The mark must be set before the signal goes out, because the signal itself carries no
    // position.
    state_.waypoints.SetMark(end);
    emit markDialogRequested();
    RefillWaypointLists();
}

}  // namespace nav
