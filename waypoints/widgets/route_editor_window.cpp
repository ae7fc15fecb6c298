#include "waypoints/widgets/route_editor_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "settings/app_settings.h"
#include "ui/dialog_service.h"
#include "waypoints/route_store.h"
#include "waypoints/waypoint_store.h"

namespace waypoints {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QListWidget* List(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setUniformItemSizes(true);
    return list;
}

QListWidgetItem* Entry(const WaypointRecord& record, std::size_t index) {
    auto* item = new QListWidgetItem(QString::fromStdString(record.NameText()));
    item->setData(Qt::UserRole, static_cast<int>(index));
    return item;
}

}  // namespace

RouteEditorWindow::RouteEditorWindow(RouteStore& routes, const WaypointStore& store,
                                     const settings::AppSettings& settings,
                                     ui::DialogService& dialogs, QWidget* parent)
    : ChildWindow(QStringLiteral("gpsroute"), QStringLiteral("GPS-Route"), parent),
      routes_(routes),
      settings_(settings),
      dialogs_(dialogs),
      listed_(store.Waypoints()),
      wplist_(List(this, "wplist")),
      rlist_(List(this, "rlist")),
      rlength_(new QLabel(this)) {
    rlength_->setObjectName(QStringLiteral("rlength"));
    rlength_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    QPushButton* add = Button(this, "w_add", QStringLiteral("Add >>"));
    QPushButton* remove = Button(this, "w_remove", QStringLiteral("<< Remove"));
    QPushButton* activate = Button(this, "r_activate", QStringLiteral("&Activate"));
    QPushButton* show = Button(this, "r_show", QStringLiteral("&Show"));
    QPushButton* clear = Button(this, "r_clear", QStringLiteral("&Clear"));
    connect(add, &QPushButton::clicked, this, &RouteEditorWindow::OnAdd);
    connect(wplist_, &QListWidget::itemDoubleClicked, this, &RouteEditorWindow::OnAdd);
    connect(remove, &QPushButton::clicked, this, &RouteEditorWindow::OnRemove);
    connect(rlist_, &QListWidget::itemDoubleClicked, this, &RouteEditorWindow::OnRemove);
    connect(activate, &QPushButton::clicked, this, &RouteEditorWindow::OnActivate);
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
    resize(
        wplist_->fontMetrics().horizontalAdvance(QString(2 * kNameLength + 24, QLatin1Char('M'))),
        340);

    for (std::size_t i = 0; i < listed_.size(); ++i) {
        wplist_->addItem(Entry(listed_[i], i));
    }
    if (wplist_->count() > 0) {
        wplist_->setCurrentRow(0);
    }
    for (std::size_t i = 0; i < routes_.RouteCount(); ++i) {
        rlist_->addItem(Entry(routes_.RouteList()[i], i));
    }
    if (rlist_->count() > 0) {
        rlist_->setCurrentRow(0);
    }
    ShowLength();
    routes_.RouteFileName = kDefaultRouteFile;
}

void RouteEditorWindow::ShowLength() {
    const float length = RouteLength(routes_.RouteList(), ui::MessageSinkFor(dialogs_, this));
    rlength_->setText(QString::fromStdString(
        RouteLengthText(length, settings_.DistanceFactor, settings_.DistanceUnit)));
}

void RouteEditorWindow::OnAdd() {
    const QList<QListWidgetItem*> selected = wplist_->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const auto index = static_cast<std::size_t>(selected.first()->data(Qt::UserRole).toInt());
    if (!routes_.AddEntry(listed_.at(index))) {
        dialogs_.ShowMessage(this, QStringLiteral("No more route entries can be kept"),
                             ui::Buttons::Ok, true);
        return;
    }
    rlist_->addItem(Entry(listed_[index], routes_.RouteCount() - 1));
    ShowLength();
    routes_.RouteUnsaved = true;
}

void RouteEditorWindow::OnRemove() {
    const int row = rlist_->currentRow();
    if (row < 0 || rlist_->selectedItems().isEmpty() ||
        static_cast<std::size_t>(row) >= routes_.RouteCount()) {
        return;
    }
    routes_.RemoveEntry(static_cast<std::size_t>(row));
    delete rlist_->takeItem(row);
    if (rlist_->count() > 0) {
        rlist_->setCurrentRow(std::min(row, rlist_->count() - 1));
    }
    ShowLength();
    routes_.RouteUnsaved = true;
}

void RouteEditorWindow::OnActivate() {
    routes_.Activate(ui::MessageSinkFor(dialogs_, this));
}

void RouteEditorWindow::OnClear() {
    rlist_->clear();
    routes_.Clear();
    ShowLength();
}

void RouteEditorWindow::CloseGrid() {
    if (routes_.Grid.GridOpen) {
        routes_.Grid.CloseRequested = true;
    }
}

void RouteEditorWindow::OnActivated() {
    CloseGrid();
}

void RouteEditorWindow::OnClosing() {
    CloseGrid();
}

}  // namespace waypoints
