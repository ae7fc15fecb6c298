/*
 * Shows the stored waypoints by name and turns button clicks into changes of the store or a go-to
 * target. Each list entry is made with its store index, which the edit, delete and go-to handlers
 * read back, so list and store must keep the same order. Add and edit work on the store's scratch
 * record and write it back only when the dialog is confirmed. Around its own changes the window
 * sets ownChange_, so that the store's notice does not refill the list before Refill applies its
 * selection rule.
 */
#include "waypoints/widgets/waypoint_list_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "nav/goto_request.h"
#include "settings/app_settings.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/edit_waypoint_dialog.h"
#include "waypoints/widgets/named_controls.h"

#include <utility>

namespace waypoints {

WaypointListWindow::WaypointListWindow(WaypointStore& store, nav::GotoRequest& go,
                                       const settings::AppSettings& settings,
                                       ui::DialogService& dialogs, QWidget* parent,
                                       nmea::Clock clock)
    : ui::ChildWindow(QStringLiteral("gpswayp"), QStringLiteral("GPS-waypoints"), parent),
      store_(store),
      go_(go),
      settings_(settings),
      dialogs_(dialogs),
      clock_(clock ? std::move(clock) : nmea::Clock(&nmea::ReadLocalClock)),
      wplist_(NameList(this, "wplist")) {
    auto* buttons = new QVBoxLayout;
    const std::pair<const char*, QString> captions[] = {
        {"wp_add", QStringLiteral("&Add")},       {"wp_edit", QStringLiteral("&Edit")},
        {"wp_delete", QStringLiteral("&Delete")}, {"wp_show", QStringLiteral("&Show")},
        {"wp_clear", QStringLiteral("&Clear")},   {"wp_go", QStringLiteral("&GoTo")}};
    for (const auto& [name, caption] : captions) {
        buttons->addWidget(NamedButton(this, name, caption));
    }
    buttons->addStretch();
    // Finds each button by its object name, so the names used below must match those in captions.
    // For wp_show the member passed is a signal, so the click is simply passed on to the opener.
    auto connectButton = [this](const char* name, void (WaypointListWindow::*slot)()) {
        connect(findChild<QPushButton*>(QLatin1String(name)), &QPushButton::clicked, this, slot);
    };
    connectButton("wp_add", &WaypointListWindow::OnAdd);
    connectButton("wp_edit", &WaypointListWindow::OnEdit);
    connectButton("wp_delete", &WaypointListWindow::OnDelete);
    connectButton("wp_show", &WaypointListWindow::showGridRequested);
    connectButton("wp_clear", &WaypointListWindow::OnClear);
    connectButton("wp_go", &WaypointListWindow::OnGoTo);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(wplist_, 1);
    layout->addLayout(buttons);
    resize(wplist_->fontMetrics().horizontalAdvance(QString(kNameLength + 4, QLatin1Char('M'))),
           320);

    Refill(Select::IfMoreThanOne);
    ui::FollowChanges(this, store_.Changes(), [this] { OnStoreChanged(); });
}

// The flag holds back only notices that arrive while the store call is running, since the handlers
// reset it right after.
void WaypointListWindow::OnStoreChanged() {
    if (!ownChange_) {
        RefillNameList(wplist_, store_.Waypoints());
    }
}

// Rebuilding drops the selection, so the first row is chosen again if there are enough entries.
// With one waypoint, IfMoreThanOne needs two and selects nothing, while IfAny needs one and
// selects row 0.
void WaypointListWindow::Refill(Select select) {
    wplist_->setUpdatesEnabled(false);
    wplist_->clear();
    const auto& waypoints = store_.Waypoints();
    for (std::size_t i = 0; i < waypoints.size(); ++i) {
        wplist_->addItem(NameItem(waypoints[i], i));
    }
    const int minimum = select == Select::IfMoreThanOne ? 2 : 1;
    if (wplist_->count() >= minimum) {
        wplist_->setCurrentRow(0);
    }
    wplist_->setUpdatesEnabled(true);
}

// The count is cast to int to keep the comparison signed; -1 for no selection passes through
// unchanged.
int WaypointListWindow::SelectedIndex() const {
    const int index = SelectedItemIndex(wplist_);
    // The list follows the store; this only guards against a programming error.
    return index < static_cast<int>(store_.WaypointCount()) ? index : -1;
}

// The dialog works on the scratch record itself, so callers must fill it first and read the result
// from it after true is returned.
bool WaypointListWindow::EditScratch() {
    EditWaypointDialog dialog(store_.ScratchWaypoint, dialogs_, this);
    dialog.exec();
    return !dialog.Cancelled();
}

void WaypointListWindow::OnAdd() {
    // Checked before the dialog opens, so the user does not enter a waypoint that cannot be
    // stored.
    if (store_.Full()) {
        dialogs_.ShowMessage(this, QString::fromUtf8(kWaypointsFull), ui::Buttons::Ok, true);
        return;
    }
    store_.ScratchWaypoint =
        MakeWaypoint(nmea::DateTimeText(clock_(), " "), {settings_.CurLat, settings_.CurLon});
    if (!EditScratch()) {
        return;
    }
    // The dialog changed only name and position, so the flag is still blank: a waypoint added
    // here gets its flag when it is saved.
    ownChange_ = true;
    store_.Append(store_.ScratchWaypoint);
    ownChange_ = false;
    Refill(Select::IfMoreThanOne);
    store_.WaypointsUnsaved = true;
}

void WaypointListWindow::OnEdit() {
    // The index is taken before the dialog and used after it, so the store's order must not change
    // while the dialog is open.
    const int index = SelectedIndex();
    if (index < 0) {
        return;
    }
    const WaypointRecord& chosen = store_.At(static_cast<std::size_t>(index));
    store_.ScratchWaypoint.Name = chosen.Name;
    store_.ScratchWaypoint.SetPos(chosen.Pos());
    if (!EditScratch()) {
        return;
    }
    ownChange_ = true;
    store_.Replace(static_cast<std::size_t>(index), store_.ScratchWaypoint);
    ownChange_ = false;
    // IfAny selects a row even when the edited waypoint is the only one; the selection goes to the
    // first row, not to the edited one.
    Refill(Select::IfAny);
    store_.WaypointsUnsaved = true;
}

void WaypointListWindow::OnDelete() {
    const int index = SelectedIndex();
    if (index < 0) {
        return;
    }
    ownChange_ = true;
    store_.Remove(static_cast<std::size_t>(index));
    ownChange_ = false;
    // Deleting one of three waypoints leaves two and selects the first. Deleting one of two leaves
    // a single entry unselected, so another click on delete does nothing until it is chosen.
    Refill(Select::IfMoreThanOne);
    store_.WaypointsUnsaved = true;
}

void WaypointListWindow::OnClear() {
    // ownChange_ stays false here, so the refill comes from OnStoreChanged.
    store_.Clear();  // the list follows
}

void WaypointListWindow::OnGoTo() {
    const int index = SelectedIndex();
    if (index < 0) {
        return;
    }
    // Both coordinates are set before the window closes; without a selection nothing is set and
    // the window stays open.
    const nav::Position position = store_.At(static_cast<std::size_t>(index)).Pos();
    go_.GotoLat = position.lat;
    go_.GotoLon = position.lon;
    close();
}

void WaypointListWindow::OnActivated() {
    // The grid window is constructed with this same Grid object, so the request reaches it without
    // either window knowing the other.
    store_.Grid.RequestClose();
}

void WaypointListWindow::OnClosing() {
    store_.Grid.RequestClose();
}

}  // namespace waypoints
