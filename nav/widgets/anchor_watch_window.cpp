/*
 * Watches an anchored vessel by measuring, at intervals, how far it lies from the position held
 * when the window was built. The constructor makes the controls and timers first, then the watch
 * state, then fills the boxes. OnOk accepts the range and starts timer1_, whose Measure hands the
 * current fix to watch_ and writes the result to the read-outs. The alarm flag in that result
 * switches timer2_ on or off, and its ticks drive the flash.
 */
#include "nav/widgets/anchor_watch_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <string>

#include "nav/coordinates.h"
#include "nav/units.h"
#include "nav/widgets/alarm_flash.h"
#include "nav/widgets/vessel_fix_of.h"
#include "nmea/live_labels.h"
#include "nmea/nav_state.h"
#include "settings/app_settings.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "ui/qt_text.h"
#include "ui/sunken_frame.h"

namespace nav {
namespace {

// The minimum width is that of the widest text expected plus 8 pixels, so that the grid does not
// shift as the figures change.
QLabel* ReadOut(QWidget* parent, const char* name, const QString& widest) {
    auto* label = new ui::SunkenLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest) + 8);
    return label;
}

}  // namespace

// An empty clock, the default argument, becomes steady_clock::now. Steady time does not jump when
// the system time is set, so the age of a fix stays right.
AnchorWatchWindow::AnchorWatchWindow(const AnchorWatchWindowState& state,
                                     ui::DialogService& dialogs, QWidget* parent,
                                     SteadyClockFunction clock)
    : ui::ChildWindow(QStringLiteral("gpswatch"), QStringLiteral("GPS-anchor watch"), parent),
      state_(state),
      dialogs_(dialogs),
      clock_(clock ? std::move(clock) : SteadyClockFunction(&std::chrono::steady_clock::now)) {
    BuildControls();
    SetUpTimer(timer1_, "Timer1", kAnchorMeasureMs, [this] { Measure(); });
    SetUpTimer(timer2_, "Timer2", kAnchorAlarmMs, [this] { AlarmTick(); });
    flash_ = new AlarmFlash(this);

    const settings::AppSettings& settings = state_.settings;
    const Position anchor{settings.CurLat, settings.CurLon};
    // The anchor is fixed here. OnOk later passes Start a count and a time but no position, so a
    // vessel that drifts before the range is accepted is still measured from where it was at
    // opening.
    watch_.emplace(anchor, state_.positionUpdates, clock_());
    measure_->setText(QString::fromStdString(settings.DistanceUnit));
    // AnchorWatch is in nautical miles and the box in the user's unit: 0.5 with the factor 1.852
    // stands for 0.926 Km.
    range_->setText(
        QString::fromStdString(AnchorRangeText(settings.AnchorWatch, settings.DistanceFactor)));
    position_->setText(QString::fromStdString(FormatPosition(anchor)));
}

AnchorWatchWindow::~AnchorWatchWindow() = default;

void AnchorWatchWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    range_ = new QLineEdit(this);
    range_->setObjectName(QStringLiteral("range"));
    range_->setMaximumWidth(range_->fontMetrics().horizontalAdvance(QStringLiteral("88888.888")) +
                            12);
    ui::SelectAllOnFocus(range_);
    measure_ = new QLabel(this);
    measure_->setObjectName(QStringLiteral("measure"));
    position_ = ReadOut(this, "position", QStringLiteral("88\u00B0 88.88' N / 888\u00B0 88.88' W"));
    bearingT_ = ReadOut(this, "bearing_t", QStringLiteral("888.8\u00B0 T"));
    bearingM_ = ReadOut(this, "bearing_m", QStringLiteral("888.8\u00B0 M"));
    distance_ = ReadOut(this, "distance", QStringLiteral("8888.88 Km"));

    grid->addWidget(new QLabel(QStringLiteral("Alarm range"), this), 0, 0);
    grid->addWidget(range_, 0, 1);
    grid->addWidget(measure_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Position"), this), 1, 0);
    grid->addWidget(position_, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Bearing"), this), 2, 0);
    grid->addWidget(bearingT_, 2, 1);
    grid->addWidget(bearingM_, 2, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Distance"), this), 3, 0);
    grid->addWidget(distance_, 3, 1);
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("&Ok"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    connect(ok_, &QPushButton::clicked, this, &AnchorWatchWindow::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &AnchorWatchWindow::CloseWindow);
}

void AnchorWatchWindow::OnOk() {
    const AnchorRange range =
        ReadAnchorRange(range_->text().toStdString(), state_.settings.DistanceFactor);
    // Written back before the test, so that the box shows the text as it was read even when the
    // range is refused.
    range_->setText(QString::fromStdString(range.text));
    if (!range.ok) {
        dialogs_.ShowMessage(this, ui::ToQString(kNoRange));
        range_->setFocus(Qt::OtherFocusReason);
        return;
    }
    state_.settings.AnchorWatch = range.anchorWatchNm;
    // A refused range returns above, so the setting, the watch and the timer change only for an
    // accepted one.
    watch_->Start(state_.positionUpdates, clock_());
    timer1_.start();
    // Nothing here enables these two again: another range needs the window closed and reopened.
    ok_->setEnabled(false);
    range_->setEnabled(false);
}

void AnchorWatchWindow::Measure() {
    // A message box opened during a measurement runs its own event loop, in which timer1_ can fire
    // again. The flag drops that nested call, so that boxes do not pile up.
    if (measuring_) {
        return;
    }
    measuring_ = true;
    const settings::AppSettings& settings = state_.settings;
    // Position, input state, update count and time are taken together before any message box can
    // open, so that they describe one moment.
    const AnchorFix fix{VesselFixOf(settings, state_.nav), !state_.labels.inputlab.empty(),
                        state_.positionUpdates, clock_()};

    measure_->setText(QString::fromStdString(settings.DistanceUnit));
    std::string rangeText = range_->text().toStdString();
    // The range comes from the box, not from settings.AnchorWatch, which holds nautical miles.
    const double range = AnchorRangeValue(rangeText);
    range_->setText(QString::fromStdString(rangeText));

    const AnchorMeasurement m =
        watch_->Measure(fix, range, state_.calc, ui::MessageSinkFor(dialogs_, this));
    bearingT_->setText(QString::fromStdString(m.bearingT));
    bearingM_->setText(QString::fromStdString(m.bearingM));
    distance_->setText(QString::fromStdString(m.distanceText));
    if (m.alarm) {
        ShowWithoutFocus(this);
        // Starting a running QTimer begins its interval again, so a continuing alarm is left to
        // tick undisturbed.
        if (!timer2_.isActive()) {
            timer2_.start();
        }
    } else {
        // The alarm ends by itself once a measurement is good again. Reset is needed because the
        // last tick may have left the colours inverted.
        timer2_.stop();
        flash_->Reset();
    }
    measuring_ = false;
}

void AnchorWatchWindow::AlarmTick() {
    flash_->Tick();
}

void AnchorWatchWindow::OnClosing() {
    timer1_.stop();
    timer2_.stop();
}

}  // namespace nav
