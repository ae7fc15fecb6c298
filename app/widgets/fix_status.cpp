/*
 * Shows on the panel's labels whether the position fix is stale or still awaited. The constructor
 * looks the labels up by name, so they must exist by then, and starts a one-second timer. Each
 * tick updates the fix watch in the context first and then derives colours and tooltips from it.
 */
#include "app/widgets/fix_status.h"

#include <QLabel>
#include <QWidget>

#include "nmea/widgets/fix_look.h"

namespace app {

FixStatusIndicator::FixStatusIndicator(AppContext& context, QWidget& window)
    : QObject(&window), context_(context) {
    setObjectName(QStringLiteral("fixstatus"));
    source_ = window.findChild<QLabel*>(QStringLiteral("inputlab"));
    const std::array<const char*, 6> names{"latitude", "longitude", "datum",
                                           "tijd",     "speed",     "course"};
    // A name without a label leaves a null entry, which Tick skips.
    for (std::size_t i = 0; i < names.size(); ++i) {
        fixLabels_[i] = window.findChild<QLabel*>(QString::fromLatin1(names[i]));
    }
    fixtimer_.setParent(this);  // found by its name like the other timers
    fixtimer_.setObjectName(QStringLiteral("fixtimer"));
    fixtimer_.setInterval(1000);
    connect(&fixtimer_, &QTimer::timeout, this, &FixStatusIndicator::Tick);
    fixtimer_.start();
}

void FixStatusIndicator::Tick() {
    // Observe comes first because both looks below are computed from context_.fix.
    context_.fix.Observe(context_.counters, nmea::WallClock::now());
    const nmea::FixLook stale = nmea::StaleLook(context_.fix);
    for (QLabel* label : fixLabels_) {
        if (label != nullptr) {
            nmea::ApplyFixLook(*label, stale);
        }
    }
    if (source_ != nullptr) {
        const nmea::FixLook waiting = nmea::WaitingLook(context_.fix);
        // The waiting look wins when it has a valid background; otherwise the source label shows
        // the stale look like the others.
        nmea::FixLook look = waiting.background.isValid() ? waiting : stale;
        // What the bounded assembly had to drop is told where the source is named.
        const QString dropped =
            QString::fromStdString(nmea::DroppedText(context_.assembler.DroppedBytes()));
        if (!dropped.isEmpty()) {
            look.tooltip = look.tooltip.isEmpty() ? dropped : look.tooltip + '\n' + dropped;
        }
        nmea::ApplyFixLook(*source_, look);
    }
}

}  // namespace app
