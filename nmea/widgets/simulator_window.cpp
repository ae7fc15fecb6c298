/*
 * Lets the user enter a position, course and speed, and runs a simulated GPS from them on a
 * one-second timer. Start hands the box texts to simulator_ and shows what comes back; each Tick
 * then writes the moved position into the same boxes. Opening and closing the window register and
 * remove the simulator in sources_, and liveLabelsChanged tells the outside that displayed values
 * may have changed. The true and magnetic course boxes keep each other up to date.
 */
#include "nmea/widgets/simulator_window.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "nav/widgets/position_group.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "ui/qt_text.h"
#include "waypoints/waypoint_store.h"

namespace nmea {

namespace {

std::string ToStd(const QLineEdit* box) {
    return box->text().toStdString();
}

}  // namespace

SimulatorWindow::SimulatorWindow(DecoderContext& fix, const waypoints::WaypointStore& store,
                                 InputSourceRecord& sources, ui::DialogService& dialogs,
                                 QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpssimul"), QStringLiteral("GPS-simulation"), parent),
      simulator_(fix),
      store_(store),
      sources_(sources),
      dialogs_(dialogs) {
    // The controls must exist before the connections below use them.
    BuildLayout();

    SetUpTimer(timer1_, "Timer1", 1000, [this] { Tick(); });

    // The activated signal comes from the user's choice only, so filling the list or clearing its
    // selection does not overwrite the position boxes.
    connect(wplist_, &QComboBox::activated, this, &SimulatorWindow::OnWaypointChosen);
    // Unlike textEdited, textChanged also fires on setText, so a course written by the code is
    // converted too.
    connect(courseM_, &QLineEdit::textChanged, this,
            [this] { OnCourseChanged(courseM_, course_, true); });
    connect(course_, &QLineEdit::textChanged, this,
            [this] { OnCourseChanged(course_, courseM_, false); });
    SetMainButton(ok_);
    connect(ok_, &QPushButton::clicked, this, &SimulatorWindow::Start);
    connect(cancel_, &QPushButton::clicked, this, &QWidget::close);
}

QLineEdit* SimulatorWindow::AddBox(const char* name) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    ui::SelectAllOnFocus(box);
    return box;
}

void SimulatorWindow::BuildLayout() {
    wplist_ = new QComboBox(this);
    wplist_->setObjectName(QStringLiteral("wplist"));
    latd_ = AddBox("latd");
    latm_ = AddBox("latm");
    latns_ = AddBox("latns");
    lond_ = AddBox("lond");
    lonm_ = AddBox("lonm");
    lonwe_ = AddBox("lonwe");
    ui::MakeHemisphereBox(latns_);
    ui::MakeHemisphereBox(lonwe_);
    course_ = AddBox("course");
    courseM_ = AddBox("course_m");
    speed_ = AddBox("speed");
    // The filter on both course boxes reports to simulator_ which of them last got the focus.
    course_->installEventFilter(this);
    courseM_->installEventFilter(this);
    measure_ = new QLabel(QStringLiteral("Kts"), this);
    measure_->setObjectName(QStringLiteral("measure"));
    ok_ = new QPushButton(QStringLiteral("&Start"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));

    // Widths are counted in digits of the current font, so the boxes follow the font size.
    const int digit = latd_->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (QLineEdit* box : {latd_, lond_}) {
        box->setFixedWidth(digit * 5);
    }
    for (QLineEdit* box : {latm_, lonm_, course_, courseM_, speed_}) {
        box->setFixedWidth(digit * 8);
    }
    for (QLineEdit* box : {latns_, lonwe_}) {
        box->setFixedWidth(digit * 3);
        box->setMaxLength(1);
    }

    auto* grid = new QGridLayout(this);
    // The window is held at the layout's preferred size and cannot be resized by hand.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    grid->addWidget(wplist_, 0, 0, 1, 5);
    grid->addWidget(new QLabel(QStringLiteral("Latitude "), this), 1, 0);
    grid->addWidget(latd_, 1, 1);
    grid->addWidget(latm_, 1, 2);
    grid->addWidget(latns_, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Longitude "), this), 2, 0);
    grid->addWidget(lond_, 2, 1);
    grid->addWidget(lonm_, 2, 2);
    grid->addWidget(lonwe_, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Course"), this), 3, 0);
    grid->addWidget(course_, 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("T"), this), 3, 3);
    grid->addWidget(courseM_, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("M"), this), 4, 3);
    grid->addWidget(new QLabel(QStringLiteral("Speed"), this), 5, 0);
    grid->addWidget(speed_, 5, 2);
    grid->addWidget(measure_, 5, 3, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    grid->addLayout(buttons, 6, 0, 1, 5);
}

nav::PositionBoxes SimulatorWindow::PositionTexts() const {
    // The order must match the fields of PositionBoxes; all are strings, so a swapped pair would
    // still compile.
    return {ToStd(latd_), ToStd(latm_), ToStd(latns_), ToStd(lond_), ToStd(lonm_), ToStd(lonwe_)};
}

void SimulatorWindow::ShowPositionTexts(const nav::PositionBoxes& boxes) {
    latd_->setText(ui::ToQString(boxes.latd));
    latm_->setText(ui::ToQString(boxes.latm));
    latns_->setText(ui::ToQString(boxes.latns));
    lond_->setText(ui::ToQString(boxes.lond));
    lonm_->setText(ui::ToQString(boxes.lonm));
    lonwe_->setText(ui::ToQString(boxes.lonwe));
}

void SimulatorWindow::OnOpened() {
    sources_.Start(InputSource::Simulator);
    const SimulatorOpening opening = simulator_.Open();
    measure_->setText(ui::ToQString(opening.measure));
    for (std::size_t i = 0; i < store_.WaypointCount(); ++i) {
        // Each item carries its store index as data, which OnWaypointChosen uses to find the
        // waypoint.
        wplist_->addItem(ui::ToQString(store_.At(i).TrimmedName()), static_cast<int>(i));
    }
    // Adding the first item to an empty combo box selects it, so the selection is cleared to show
    // that no waypoint has been chosen.
    wplist_->setCurrentIndex(-1);
    ui::FollowChanges(this, store_.Changes(), [this] {
        nav::RefillWaypointList(wplist_, store_, !wplist_->isEnabled(),
                                &waypoints::WaypointRecord::TrimmedName);
    });
    // Without a position from the simulator the boxes are left as they are.
    if (opening.position) {
        ShowPositionTexts(*opening.position);
    }
    speed_->setText(ui::ToQString(opening.speed));
}

void SimulatorWindow::OnWaypointChosen(int item) {
    if (item < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(wplist_->itemData(item).toInt());
    // The index was stored when the list was filled, so it is checked against the present store. A
    // negative value turns into a huge size_t and is refused here as well.
    if (index >= store_.WaypointCount()) {
        return;
    }
    nav::PositionBoxes boxes;
    nav::ShowPosition(boxes, store_.At(index).Pos());
    ShowPositionTexts(boxes);
}

bool SimulatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == course_) {
            simulator_.SetFocusedCourseBox("course");
        } else if (watched == courseM_) {
            simulator_.SetFocusedCourseBox("course_m");
        }
    }
    // The event is only observed: passing it on lets the box handle its focus as usual.
    return ui::ChildWindow::eventFilter(watched, event);
}

void SimulatorWindow::OnCourseChanged(QLineEdit* changed, QLineEdit* other, bool magnetic) {
    // Typing in one box sets the other, whose textChanged arrives here again. Without the flag
    // that second call would convert back and overwrite the text being typed.
    if (updatingCourse_) {
        return;
    }
    const std::string text = ToStd(changed);
    const std::optional<std::string> otherText =
        magnetic ? simulator_.TrueCourseFor(text) : simulator_.MagneticCourseFor(text);
    // No result means the text gives no course to convert, and the other box keeps its content.
    if (!otherText) {
        return;
    }
    updatingCourse_ = true;
    other->setText(ui::ToQString(*otherText));
    updatingCourse_ = false;
}

void SimulatorWindow::Start() {
    // The same button starts and adjusts, so Start is told whether a simulation is running. The
    // entry is read back afterwards: position and course are shown even when a message refuses the
    // start, the speed only on success.
    SimulatorEntry entry{PositionTexts(), ToStd(course_), ToStd(speed_)};
    const std::string message = simulator_.Start(entry, Running());
    ShowPositionTexts(entry.position);
    // If this changes the text, OnCourseChanged refills the magnetic box.
    course_->setText(ui::ToQString(entry.course));
    if (!message.empty()) {
        dialogs_.ShowMessage(this, ui::ToQString(message));
        return;
    }
    speed_->setText(ui::ToQString(entry.speed));
    // Each accepted start or adjustment allows the latitude warning once more.
    poleReported_ = false;
    timer1_.start();
    SetRunningLook(true);
    sources_.StartSimulation();
    emit liveLabelsChanged();
}

void SimulatorWindow::SetRunningLook(bool running) {
    // The position boxes and the list are locked because every tick rewrites the position. Course
    // and speed stay open for adjusting. The list type is spelled out because the pointers are of
    // different classes.
    for (QWidget* control :
         std::initializer_list<QWidget*>{latd_, latm_, latns_, lond_, lonm_, lonwe_, wplist_}) {
        control->setEnabled(!running);
    }
    ok_->setText(running ? QStringLiteral("&Ajust") : QStringLiteral("&Start"));
    cancel_->setText(running ? QStringLiteral("&Stop") : QStringLiteral("&Cancel"));
}

void SimulatorWindow::Tick() {
    const SimulatorTick tick = simulator_.Tick();
    // Measure and speed are written only when the tick supplies them, so a speed being typed is
    // otherwise left alone.
    if (tick.measure) {
        measure_->setText(ui::ToQString(*tick.measure));
    }
    if (tick.speed) {
        speed_->setText(ui::ToQString(*tick.speed));
    }
    ShowPositionTexts(tick.position);
    // The signal goes out before the message, so the labels need not wait for the user's answer.
    emit liveLabelsChanged();
    if (tick.latitudeFailed && !poleReported_) {
        // The flag is set before the box opens: a modal box runs the event loop, and further ticks
        // during it would open more boxes.
        poleReported_ = true;  // once per start: the box would come back every second
        dialogs_.ShowMessage(this, QStringLiteral("Wrong value in latitude detected"));
    }
}

bool SimulatorWindow::MayClose() {
    // A window without a running simulation closes without asking; otherwise any answer but Yes
    // keeps it open and the simulation going.
    if (!Running()) {
        return true;
    }
    return dialogs_.ShowMessage(this, QStringLiteral("Cancel simulation?"), ui::Buttons::YesNo,
                                true) == ui::Answer::Yes;
}

void SimulatorWindow::OnClosing() {
    // The timer stops first, so no tick reaches the simulator after it is closed. The signal comes
    // last, once the source is removed, so listeners see the final state.
    timer1_.stop();
    simulator_.Close();
    sources_.Stop(InputSource::Simulator);
    emit liveLabelsChanged();
}

}  // namespace nmea
