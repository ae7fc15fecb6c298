#pragma once

#include <QStringList>
#include <QTest>

#include <memory>
#include <span>

#include "nav/change_observers.h"
#include "tests/app/widgets/main_window_harness.h"
#include "tests/ui/widgets/dialog_checks.h"
#include "tests/ui/widgets/file_bytes.h"
#include "waypoints/waypoint_record.h"

// The main window for the tests of the exchange commands, with a count of the change
// notifications of the waypoint store and of the route, so that a test sees each list refill once.
class ExchangeFixture {
  public:
    void Start() {
        h = std::make_unique<MainWindowHarness>();
        QVERIFY(h->dir.isValid());
        ResetNotes();
        waypointChanges_ = h->context.waypoints.Changes().Subscribe([this] { ++waypointNotes; });
        routeChanges_ = h->context.routes.Changes().Subscribe([this] { ++routeNotes; });
    }

    // Shuts the window down without the quit questions and checks that every scripted answer was
    // used and nothing unexpected was asked.
    void Finish() {
        h->context.waypoints.WaypointsUnsaved = false;
        h->context.routes.RouteUnsaved = false;
        h->ShutDown();
        waypointChanges_.Unsubscribe();
        routeChanges_.Unsubscribe();
        QVERIFY_DIALOGS_SPENT(h->dialogs);
        h.reset();
    }

    void ResetNotes() {
        waypointNotes = 0;
        routeNotes = 0;
    }

    QString Path(const char* name) const { return h->dir.filePath(QLatin1String(name)); }

    std::unique_ptr<MainWindowHarness> h;
    int waypointNotes = 0;
    int routeNotes = 0;

  private:
    nav::ChangeSubscription waypointChanges_;
    nav::ChangeSubscription routeChanges_;
};

// The names without their padding, in order.
inline QStringList Names(std::span<const waypoints::WaypointRecord> records) {
    QStringList names;
    for (const waypoints::WaypointRecord& record : records) {
        names << QString::fromStdString(record.TrimmedName());
    }
    return names;
}
