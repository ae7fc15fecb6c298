/*
 * Lets the user build a route by moving names from a waypoint list to a route list, with the
 * route's length shown below. Edits go to the RouteStore first and are then repeated in the list
 * widget, with ownChange_ set so that the window does not also react to its own notice. Changes
 * made elsewhere arrive through the two followers and refill the list concerned. Activating or
 * closing the window asks the route grid to close.
 */
#include "waypoints/widgets/route_editor_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/app_settings.h"
#include "ui/change_follower.h"
#include "ui/dialog_service.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/named_controls.h"

namespace waypoints {

RouteEditorWindow::RouteEditorWindow(RouteStore& routes, const WaypointStore& store,
                                     const settings::AppSettings& settings,
                                     ui::DialogService& dialogs, QWidget* parent)
    : ui::ChildWindow(QStringLiteral("gpsroute"), QStringLiteral("GPS-Route"), parent),
      routes_(routes),
      settings_(settings),
      dialogs_(dialogs),
      store_(store),
      listed_(store.Waypoints()),
      wplist_(NameList(this, "wplist")),
      rlist_(NameList(this, "rlist")),
      rlength_(new QLabel(this)) {
    rlength_->setObjectName(QStringLiteral("rlength"));
    rlength_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    QPushButton* add = NamedButton(this, "w_add", QStringLiteral("Add >>"));
    QPushButton* remove = NamedButton(this, "w_remove", QStringLiteral("<< Remove"));
    QPushButton* activate = NamedButton(this, "r_activate", QStringLiteral("&Activate"));
    QPushButton* show = NamedButton(this, "r_show", QStringLiteral("&Show"));
    QPushButton* clear = NamedButton(this, "r_clear", QStringLiteral("&Clear"));
    connect(add, &QPushButton::clicked, this, &RouteEditorWindow::OnAdd);
    // A double click does the same as the button, since it also selects the item it hits.
    connect(wplist_, &QListWidget::itemDoubleClicked, this, &RouteEditorWindow::OnAdd);
    connect(remove, &QPushButton::clicked, this, &RouteEditorWindow::OnRemove);
    connect(rlist_, &QListWidget::itemDoubleClicked, this, &RouteEditorWindow::OnRemove);
    connect(activate, &QPushButton::clicked, this, &RouteEditorWindow::OnActivate);
    // Passed on as a signal; the window does not open the grid itself.
    connect(show, &QPushButton::clicked, this, &RouteEditorWindow::showGridRequested);
    connect(clear, &QPushButton::clicked, this, &RouteEditorWindow::OnClear);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addSpacing(12);
    middle->addWidget(activate);
    middle->addWidget(show);
    middle->addWidget(clear);
    middle->addStretch();
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Waypoints")), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Route")), 0, 2);
    layout->addWidget(wplist_, 1, 0);
    layout->addLayout(middle, 1, 1);
    layout->addWidget(rlist_, 1, 2);
    auto* distance = new QHBoxLayout;
    distance->addStretch();
    distance->addWidget(new QLabel(QStringLiteral("Distance")));
    distance->addWidget(rlength_);
    layout->addLayout(distance, 2, 2);
    // Wide enough for two names side by side plus 24 letters for the buttons and margins: names of
    // 20 letters would give 2 * 20 + 24 = 64 letters.
    resize(
        wplist_->fontMetrics().horizontalAdvance(QString(2 * kNameLength + 24, QLatin1Char('M'))),
        340);

    for (std::size_t i = 0; i < listed_.size(); ++i) {
        wplist_->addItem(NameItem(listed_[i], i));
    }
    // Selecting the first name lets "Add >>" work at once.
    if (wplist_->count() > 0) {
        wplist_->setCurrentRow(0);
    }
    for (std::size_t i = 0; i < routes_.RouteCount(); ++i) {
        rlist_->addItem(NameItem(routes_.RouteList()[i], i));
    }
    if (rlist_->count() > 0) {
        rlist_->setCurrentRow(0);
    }
    ShowLength();
    // Opening the editor puts the route file name back to the default, whatever it was before.
    routes_.RouteFileName = kDefaultRouteFile;
    // Connected last, when both lists and the length label are already filled.
    ui::FollowChanges(this, store_.Changes(), [this] { OnWaypointsChanged(); });
    ui::FollowChanges(this, routes_.Changes(), [this] { OnRouteChanged(); });
}

void RouteEditorWindow::OnWaypointsChanged() {
    // The items carry indexes into listed_, so listed_ and the list widget must be renewed
    // together; otherwise OnAdd could add the wrong waypoint.
    listed_ = store_.Waypoints();
    RefillNameList(wplist_, listed_);
}

void RouteEditorWindow::OnRouteChanged() {
    // OnAdd and OnRemove update the list themselves. A refill here as well would show the new
    // entry twice after OnAdd appends its item. OnClear leaves the flag unset and relies on this
    // handler.
    if (ownChange_) {
        return;
    }
    RefillNameList(rlist_, routes_.RouteList());
    ShowLength();
}

void RouteEditorWindow::ShowLength() {
    // Worked out anew over the whole route on each call, so no running total has to be kept in
    // step with the entries.
    const float length = RouteLength(routes_.RouteList(), ui::MessageSinkFor(dialogs_, this));
    rlength_->setText(QString::fromStdString(
        RouteLengthText(length, settings_.DistanceFactor, settings_.DistanceUnit)));
}

void RouteEditorWindow::OnAdd() {
    const int selected = SelectedItemIndex(wplist_);
    if (selected < 0) {
        return;
    }
    const auto index = static_cast<std::size_t>(selected);
    // The flag covers just the store call, so the notice must arrive during that call to be
    // ignored.
    ownChange_ = true;
    const bool added = routes_.AddEntry(listed_.at(index));
    ownChange_ = false;
    // A refused entry leaves the list, the length and the unsaved flag as they were.
    if (!added) {
        dialogs_.ShowMessage(this, QStringLiteral("No more route entries can be kept"),
                             ui::Buttons::Ok, true);
        return;
    }
    // The store already holds the new entry here, so its index is the count less one: the third
    // entry gets 2.
    rlist_->addItem(NameItem(listed_[index], routes_.RouteCount() - 1));
    ShowLength();
    routes_.RouteUnsaved = true;
}

// Works with the row and not with the index stored in the item, because the indexes are not
// renumbered after a removal. Taking row 1 out of four leaves items with indexes 0, 2 and 3 on
// rows 0, 1 and 2. The row stays right because the list has the same order as the route.
void RouteEditorWindow::OnRemove() {
    const int row = rlist_->currentRow();
    // Needs a selected row that the store also has; a current row without a selection removes
    // nothing.
    if (row < 0 || rlist_->selectedItems().isEmpty() ||
        static_cast<std::size_t>(row) >= routes_.RouteCount()) {
        return;
    }
    ownChange_ = true;
    routes_.RemoveEntry(static_cast<std::size_t>(row));
    ownChange_ = false;
    // takeItem hands the item over to the caller, which has to delete it.
    delete rlist_->takeItem(row);
    if (rlist_->count() > 0) {
        // The selection stays on the same row, or moves to the new last one: removing row 3 of 4
        // leaves 3 items and selects row 2. Repeated clicks can so remove one entry after another.
        rlist_->setCurrentRow(std::min(row, rlist_->count() - 1));
    }
    ShowLength();
    routes_.RouteUnsaved = true;
}

void RouteEditorWindow::OnActivate() {
    // The sink shows messages from the activation as dialogs of this window.
    routes_.Activate(ui::MessageSinkFor(dialogs_, this));
}

void RouteEditorWindow::OnClear() {
    routes_.Clear();  // the list and the length follow
}

void RouteEditorWindow::OnActivated() {
    // The grid is a snapshot and would not follow edits made here. It is asked to close rather
    // than closed directly; its own timer serves the request.
    routes_.Grid.RequestClose();
}

void RouteEditorWindow::OnClosing() {
    // The route grid does not outlast the editor: the same request is made on closing.
    routes_.Grid.RequestClose();
}

}  // namespace waypoints
