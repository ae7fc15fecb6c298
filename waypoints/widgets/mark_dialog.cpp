/*
 * Lets the user name a marked position and store it as a waypoint, or make it the go-to target.
 * The constructor makes sure that a mark is proposed, and the buttons then work on the mark held
 * in the store, not on a copy in the dialog. OnOk appends the waypoint and clears the mark, OnGoTo
 * copies the coordinates to the go-to request, and reject drops the mark.
 */
#include "waypoints/widgets/mark_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "nav/coordinates.h"
#include "nav/goto_request.h"
#include "settings/app_settings.h"
#include "ui/dialog_service.h"
#include "ui/entry_boxes.h"
#include "ui/sunken_frame.h"
#include "waypoints/waypoint_store.h"
#include "waypoints/widgets/named_controls.h"

#include <utility>

namespace waypoints {

MarkDialog::MarkDialog(WaypointStore& store, nav::GotoRequest& go,
                       const settings::AppSettings& settings, ui::DialogService& dialogs,
                       QWidget* parent, nmea::Clock clock)
    : QDialog(parent),
      store_(store),
      go_(go),
      dialogs_(dialogs),
      clock_(clock ? std::move(clock) : nmea::Clock(&nmea::ReadLocalClock)),
      mark_(new QLineEdit(this)),
      position_(new ui::SunkenLabel(this)) {
    setObjectName(QStringLiteral("gpsmark"));
    setWindowTitle(QStringLiteral("GPS-mark"));
    setModal(true);

    mark_->setObjectName(QStringLiteral("mark"));
    // Limits typed names and names set by the program alike to the length a waypoint name may
    // have.
    mark_->setMaxLength(static_cast<int>(kNameLength));
    ui::SelectAllOnFocus(mark_);
    position_->setObjectName(QStringLiteral("position"));
    position_->setMargin(2);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    grid->addWidget(mark_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Position")), 1, 0);
    grid->addWidget(position_, 1, 1);

    QPushButton* ok = NamedButton(this, "ok", QStringLiteral("&Ok"));
    ok->setDefault(true);
    QPushButton* goTo = NamedButton(this, "go", QStringLiteral("&GoTo"));
    QPushButton* cancel = NamedButton(this, "cancel", QStringLiteral("&Cancel"));
    connect(ok, &QPushButton::clicked, this, &MarkDialog::OnOk);
    connect(goTo, &QPushButton::clicked, this, &MarkDialog::OnGoTo);
    connect(cancel, &QPushButton::clicked, this, &MarkDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(goTo);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // A pending mark wins; the current position is used only when there is none.
    if (!store_.Mark().IsSet()) {
        store_.SetMark({settings.CurLat, settings.CurLon});
    }
    position_->setText(QString::fromStdString(nav::FormatPosition(store_.Mark())));
}

void MarkDialog::OnOk() {
    // Without a set position there is nothing to store, so the dialog just closes.
    if (!store_.Mark().IsSet()) {
        accept();
        return;
    }
    // Tested before anything changes: the dialog stays open with the name and the mark intact, so
    // the user can still choose another button.
    if (store_.Full()) {
        dialogs_.ShowMessage(this, QString::fromUtf8(kWaypointsFull), ui::Buttons::Ok, true);
        return;
    }
    if (mark_->text().isEmpty()) {
        // The default name goes through the box, so it is cut to the box's maximum length like a
        // typed one.
        mark_->setText(QString::fromStdString(nmea::DateTimeText(clock_(), " / ")));
    }
    // The waypoint must be built before the mark is cleared, because it takes its position from
    // the store's mark.
    store_.Append(MakeWaypoint(mark_->text().toStdString(), store_.Mark()));
    store_.SetMark({});
    store_.WaypointsUnsaved = true;
    accept();
}

void MarkDialog::OnGoTo() {
    go_.GotoLat = store_.MarkLat;
    go_.GotoLon = store_.MarkLon;
    accept();
}

// Qt also routes Esc and the title bar's close button through this virtual slot, so clearing the
// mark here covers them along with the Cancel button.
void MarkDialog::reject() {
    store_.SetMark({});
    QDialog::reject();
}

}  // namespace waypoints
