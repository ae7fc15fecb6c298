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

const QString kCourse = QStringLiteral("course");
const QString kCourseM = QStringLiteral("course_m");

double NumberOr0(const QLineEdit* box) {
    const std::string text = box->text().toStdString();
    return IsFiniteNumber(text) ? ValueOf(text) : 0.0;
}

// A box that is not a number shows "0" before it is used.
double NumericBox(QLineEdit* box) {
    if (!IsFiniteNumber(box->text().toStdString())) {
        box->setText(QStringLiteral("0"));
    }
    return ValueOf(box->text().toStdString());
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
    if (event->type() == QEvent::FocusIn && (watched == course_ || watched == courseM_)) {
        lastFocused_ = watched->objectName();
    }
    return ui::ChildWindow::eventFilter(watched, event);
}

// The box carried over is set while `carrying_` holds, so its own change never carries back:
// the last-focused rule alone would let two programmatic changes chase each other.
void CalculatorWindow::OnCourseChanged() {
    if (carrying_ || lastFocused_ == kCourseM) {
        return;
    }
    carrying_ = true;
    const float c = static_cast<float>(NumberOr0(course_));
    courseM_->setText(QString::fromStdString(ShortestFloatText(MagneticFromTrue(c, variation_))));
    carrying_ = false;
}

void CalculatorWindow::OnMagneticChanged() {
    if (carrying_ || lastFocused_ == kCourse) {
        return;
    }
    carrying_ = true;
    const float m = static_cast<float>(NumberOr0(courseM_));
    course_->setText(QString::fromStdString(ShortestFloatText(TrueFromMagnetic(m, variation_))));
    carrying_ = false;
}

bool CalculatorWindow::ReadInto(PositionGroup& group, const char* suffix, Position& position) {
    const ReadPositionResult read = group.Read(suffix);
    if (!read.ok) {
        dialogs_.ShowMessage(this, QString::fromStdString(read.message));
        return false;
    }
    position = read.position;
    return true;
}

void CalculatorWindow::CourseDistanceCommand() {
    Position from;
    Position to;
    if (!ReadInto(*position1_, "1", from) || !ReadInto(*position2_, "2", to)) {
        return;
    }
    CalcRecord& calc = state_.calc;
    SetPositions(calc, from, to);
    CourseDistance(calc, ui::MessageSinkFor(dialogs_, this));
    lastFocused_ = kCourse;
    course_->setText(QString::fromStdString(FormatPattern(calc.Course, "#0.0")));
    const double shown = ShownDistance(calc.Distance, state_.settings.DistanceFactor);
    dist_->setText(QString::fromStdString(FormatPattern(shown, "#0.0")));
}

void CalculatorWindow::EndPositionCommand() {
    Position from;
    if (!ReadInto(*position1_, "1", from)) {
        return;
    }
    const double course = NumericBox(course_);
    if (course > 360.0) {
        dialogs_.ShowMessage(this, QStringLiteral("Course must be less 360"));
        return;
    }
    const double distance = NumericBox(dist_);
    CalcRecord& calc = state_.calc;
    calc.Lat1 = from.lat;
    calc.Lon1 = from.lon;
    calc.Course = static_cast<float>(course);
    calc.Distance = InternalDistance(distance, state_.settings.DistanceFactor);
    EndPosition(calc, ui::MessageSinkFor(dialogs_, this));
    position2_->Show({calc.Lat2, calc.Lon2});
    wplist2_->setCurrentIndex(-1);
}

void CalculatorWindow::AddWaypointCommand() {
    Position end;
    if (!ReadInto(*position2_, "2", end)) {
        return;
    }
    state_.waypoints.SetMark(end);
    emit markDialogRequested();
    RefillWaypointLists();
}

}  // namespace nav
