/*
 * Steers to a destination and shows the figures, the steering picture and the approach alarm.
 * OnOpened takes the destination from a pending request or the active route, or leaves the choice
 * to the user. Start reads the boxes, stores the destination in the shared leg, locks the entry
 * and starts timer1_. Update then passes the fix and the leg to GotoUpdate, writes the result to
 * the read-outs and emits it as steered. When alarm_ returns a band, timer2_ starts and AlarmTick
 * flashes the window.
 */
#include "nav/widgets/goto_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

#include "nav/units.h"
#include "nav/widgets/alarm_flash.h"
#include "nav/widgets/position_group.h"
#include "nav/widgets/steer_pictures.h"
#include "nav/widgets/vessel_fix_of.h"
#include "nmea/nav_state.h"
#include "nmea/widgets/fix_look.h"
#include "settings/app_settings.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "ui/qt_text.h"
#include "ui/sunken_frame.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

namespace nav {
namespace {

const QString kCaption = QStringLiteral("GPS-Go to ");
const QString kNavigatingCaption = QStringLiteral("GPS-Go to waypoint");
const QString kStart = QStringLiteral("&Start");
const QString kNext = QStringLiteral("&Next");
constexpr int kPictureSize = 64;
constexpr int kNoStoreIndex = -1;  // item data of the route entries added to the list

// BuildControls makes one hidden label per entry, at the same index in pictures_, so this array
// must not grow beyond the four places there.
constexpr SteerPicture kPictures[] = {SteerPicture::None, SteerPicture::Starboard,
                                      SteerPicture::Port, SteerPicture::Both};

// The width is measured on a speed with the longest unit suffix and is the same for all read-outs,
// so that the columns stay put.
QLabel* ReadOut(QWidget* parent, const char* name) {
    auto* label = new ui::SunkenLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("8888.8 Km/h")));
    return label;
}

}  // namespace

GotoWindow::GotoWindow(const GotoWindowState& state, ui::DialogService& dialogs, QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpsgoto"), kCaption, parent),
      state_(state),
      dialogs_(dialogs) {
    BuildControls();
    SetUpTimer(timer1_, "Timer1", 1000, [this] { Update(); });
    // A QTimer with interval 0 fires on every pass of the event loop, so this one has to be
    // started with the interval of an alarm band, as Update does.
    SetUpTimer(timer2_, "Timer2", 0, [this] { AlarmTick(); });
    flash_ = new AlarmFlash(this);
}

GotoWindow::~GotoWindow() = default;

void GotoWindow::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* entry = new QGridLayout;
    destination_ = std::make_unique<PositionGroup>(
        this, entry, 0, QString(), QStringLiteral("Latitude "), QStringLiteral("Longitude "));
    wplist_ = new QComboBox(this);
    wplist_->setObjectName(QStringLiteral("wplist"));
    wplist_->setMinimumContentsLength(25);
    entry->setColumnStretch(6, 1);
    layout->addLayout(entry);
    layout->addWidget(wplist_);

    auto* readouts = new QGridLayout;
    auto addRow = [&](int row, const char* caption, QLabel* first, QLabel* second) {
        readouts->addWidget(new QLabel(QLatin1String(caption), this), row, 0);
        readouts->addWidget(first, row, 1);
        if (second != nullptr) {
            readouts->addWidget(second, row, 2);
        }
    };
    bearingT_ = ReadOut(this, "bearing_t");
    bearingM_ = ReadOut(this, "bearing_m");
    distance_ = ReadOut(this, "distance");
    vmg_ = ReadOut(this, "vmg");
    ete_ = ReadOut(this, "ete");
    xte_ = ReadOut(this, "xte");
    addRow(0, "Bearing", bearingT_, bearingM_);
    addRow(1, "Distance", distance_, nullptr);
    addRow(2, "VMG", vmg_, nullptr);
    addRow(3, "ETE", ete_, nullptr);
    addRow(4, "XTE", xte_, nullptr);

    steer_ = new QLabel(this);
    steer_->setObjectName(QStringLiteral("steer"));
    steer_->setFixedSize(kPictureSize + 4, kPictureSize + 4);
    steer_->setAlignment(Qt::AlignCenter);
    readouts->addWidget(new QLabel(QStringLiteral("Steer"), this), 1, 3, Qt::AlignRight);
    readouts->addWidget(steer_, 1, 4, 4, 1, Qt::AlignCenter);
    // The pictures are drawn once and kept in hidden labels. ShowSteering finds them by object
    // name, so that name must stay the one SteerPictureName gives.
    for (std::size_t i = 0; i < std::size(kPictures); ++i) {
        pictures_[i] = new QLabel(this);
        pictures_[i]->setObjectName(QLatin1String(SteerPictureName(kPictures[i])));
        pictures_[i]->setPixmap(SteerPixmap(kPictures[i], kPictureSize));
        pictures_[i]->hide();
    }
    layout->addLayout(readouts);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(kStart, this);
    ok_->setObjectName(QStringLiteral("ok"));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    SetMainButton(ok_);
    connect(ok_, &QPushButton::clicked, this, &GotoWindow::Start);
    connect(cancel_, &QPushButton::clicked, this, &GotoWindow::CloseWindow);
    // Unlike currentIndexChanged, activated is sent only for a choice by the user, so the
    // setCurrentIndex calls in this class do not run OnChoose.
    connect(wplist_, &QComboBox::activated, this, &GotoWindow::OnChoose);
}

void GotoWindow::FillWaypointList() {
    // The qualifier is needed: the member of the same name hides the free function.
    nav::FillWaypointList(wplist_, state_.waypoints);
}

void GotoWindow::OnOpened() {
    FillWaypointList();
    // While steering, the list shows the destination; it keeps that name whatever the store
    // holds afterwards.
    ui::FollowChanges(this, state_.waypoints.Changes(), [this] {
        // Start disables the list, so a disabled list means that a leg is being steered.
        RefillWaypointList(wplist_, state_.waypoints, !wplist_->isEnabled());
    });
    ResetLegStart(state_.leg, legStartCourse_);
    GotoRequest& request = state_.request;
    if (!request.IsSet()) {
        if (state_.routes.ActiveRouteCount() == 0) {
            return;  // waits for the user
        }
        // Set before Start, which branches on it to step through the route and to keep the button
        // enabled.
        routeMode_ = true;
        routeIndex_ = 0;
        ok_->setText(kNext);
        SelectRouteEntry(0);
        Start();
        return;
    }
    const Position wanted{request.GotoLat, request.GotoLon};
    const auto& waypoints = state_.waypoints.Waypoints();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        // The coordinates must match exactly. The loop does not stop at a match, so of several
        // waypoints at the same position the last in the store is selected. The row is looked up
        // by its store index, not taken to be equal to it.
        if (waypoints[i].Lat == wanted.lat && waypoints[i].Lon == wanted.lon) {
            wplist_->setCurrentIndex(wplist_->findData(static_cast<int>(i)));
        }
    }
    // A destination the receiver's RMB handed over keeps the receiver's name for it.
    if (request.RmbGotoTaken && state_.nav.RmbDestLat == wanted.lat &&
        state_.nav.RmbDestLon == wanted.lon) {
        rmbName_ = state_.nav.RmbDestId;
    }
    ShowDestination(wanted);
    // The request is used up here, so that a later opening does not take it again. The local copy
    // in wanted is not affected.
    request.GotoLat = 0.0f;
    request.GotoLon = 0.0f;
    Start();
}

void GotoWindow::ShowDestination(Position position) {
    destination_->Show(position);
}

// A route step shows its entry without going through the shared request, so that a request
// made meanwhile (a waypoint's "&GoTo") still waits for the window to close.
void GotoWindow::SelectRouteEntry(std::size_t entry) {
    const auto& route = state_.routes.ActiveRoute();
    const waypoints::WaypointRecord& record = route.at(entry);
    // The leg comes from the entry before: entry 2 has the name of entry 1 as its origin, and
    // entry 0 has none.
    originName_ = entry > 0 ? route[entry - 1].NameText() : std::string();
    // The entry is added as a new last row and selected, because Start takes the destination's
    // name from the selected row. Its item data of -1 cannot be mistaken for a store index.
    wplist_->addItem(ui::ToQString(record.NameText()), kNoStoreIndex);
    wplist_->setCurrentIndex(wplist_->count() - 1);
    ShowDestination(record.Pos());
}

void GotoWindow::OnChoose(int index) {
    destination_->ShowListedWaypoint(wplist_, index, state_.waypoints);
}

// Runs for the first leg and again for each press of the button in route mode. The alarm of the
// leg before is cleared first, so that its flashing and caption do not carry over to the new
// destination.
void GotoWindow::Start() {
    setWindowTitle(kNavigatingCaption);
    alarm_.Stop();
    timer2_.stop();
    timer2_.setInterval(0);
    flash_->Reset();

    if (routeMode_) {
        const RouteStep step = NextRouteStep(routeIndex_, state_.routes.ActiveRouteCount());
        if (step.takeEntry) {
            SelectRouteEntry(step.entry);
            if (step.lastEntry) {
                // With the last entry taken there is no further leg, so the button must not be
                // pressed again.
                ok_->setEnabled(false);
            }
            ResetLegStart(state_.leg, legStartCourse_);
        }
    }

    // The route entry has been put into the boxes by now, so typed, chosen and route destinations
    // are all read the same way. When the text cannot be read, the shared leg keeps its old
    // destination.
    const ReadPositionResult read = destination_->Read();
    if (!read.ok) {
        dialogs_.ShowMessage(this, ui::ToQString(read.message));
        return;
    }
    state_.leg.DestLat = read.position.lat;
    state_.leg.DestLon = read.position.lon;
    // A selected row gives the name; without one it is the receiver's name, which is empty unless
    // OnOpened found a match.
    destinationName_ =
        wplist_->currentIndex() >= 0 ? wplist_->currentText().toStdString() : rmbName_;
    emit legRemark(ui::ToQString(GotoRemark(destination_->Boxes())));

    destination_->SetEnabled(false);
    wplist_->setEnabled(false);
    // In route mode the timer may be running already; starting it again gives the new leg a full
    // interval before its first update.
    timer1_.start();
    if (!routeMode_) {
        ok_->setEnabled(false);
    }
}

void GotoWindow::Update() {
    // GotoUpdate may show a message box, whose event loop lets timer1_ fire again; the nested call
    // is dropped.
    if (updating_) {
        return;
    }
    updating_ = true;
    const GotoFix fix{VesselFixOf(state_.settings, state_.nav), state_.nav.SpeedKnots,
                      state_.nav.CourseTrue};
    const GotoReadout out = GotoUpdate(fix, state_.leg, legStartCourse_, state_.calc,
                                       ui::MessageSinkFor(dialogs_, this));
    if (out.legStarted) {
        state_.gotoLinePending.Raise();
    }
    bearingT_->setText(ui::ToQString(out.bearingT));
    bearingM_->setText(ui::ToQString(out.bearingM));
    distance_->setText(ui::ToQString(out.distanceText));
    // A null band leaves the caption and timer2_ as they are. With a band, start replaces the
    // interval, so the flashing changes pace with the band.
    if (const ApproachBand* band = alarm_.Update(out.distance)) {
        ShowWithoutFocus(this);
        // The caption is a string view, which need not end in a null character, so its length is
        // passed along.
        setWindowTitle(
            QString::fromUtf8(band->caption.data(), static_cast<qsizetype>(band->caption.size())));
        timer2_.start(band->intervalMs);
    }
    vmg_->setText(ui::ToQString(out.vmgText));
    ete_->setText(ui::ToQString(out.eteText));
    ShowSteering(out.steer);
    xte_->setText(ui::ToQString(out.xteText));
    ShowFixLook();
    // Tells OnClosing that figures have been sent and their end has to be announced.
    steering_ = true;
    emit steered(GotoSteering{out, state_.leg.Destination(), destinationName_, originName_});
    updating_ = false;
}

// Steering from a stale fix looks like steering from a live one unless the figures say so.
void GotoWindow::ShowFixLook() {
    const nmea::FixLook look = nmea::StaleLook(state_.fix);
    // The steering picture is not in this list and keeps its look when the fix is stale.
    for (QLabel* figure : {bearingT_, bearingM_, distance_, vmg_, ete_, xte_}) {
        nmea::ApplyFixLook(*figure, look);
    }
}

// If no hidden label bears the name, the earlier picture stays. The property records the name of
// the picture asked for.
void GotoWindow::ShowSteering(SteerPicture picture) {
    const char* name = SteerPictureName(picture);
    for (QLabel* hidden : pictures_) {
        if (hidden->objectName() == QLatin1String(name)) {
            steer_->setPixmap(hidden->pixmap());
        }
    }
    steer_->setProperty("picture", QLatin1String(name));
}

void GotoWindow::AlarmTick() {
    flash_->Tick();
}

void GotoWindow::OnClosing() {
    timer1_.stop();
    timer2_.stop();
    state_.request.RmbGotoTaken = false;
    if (steering_) {
        // Cleared before the signal, so that a second closing does not announce the end twice. A
        // window closed before its first update sends nothing.
        steering_ = false;
        emit steeringEnded();
    }
}

}  // namespace nav
