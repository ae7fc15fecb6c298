#include "nmea/widgets/fix_look.h"

#include <QDateTime>
#include <QPalette>
#include <QWidget>

#include <string>

namespace nmea {

namespace {

std::string ClockText(WallClock::time_point when) {
    // The fraction of a second is cut off: 12:00:05.9 reads 12:00:05, in local time.
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch()).count();
    return QDateTime::fromSecsSinceEpoch(seconds)
        .toString(QStringLiteral("hh:mm:ss"))
        .toStdString();
}

}  // namespace

FixLook StaleLook(const FixWatch& watch) {
    if (!watch.Stale()) {
        return {};
    }
    return {kStaleFixColour, QString::fromStdString(StaleText(watch, ClockText(watch.LastNews())))};
}

FixLook WaitingLook(const FixWatch& watch) {
    if (!watch.IsWaiting()) {
        return {};
    }
    return {kWaitingColour,
            QString::fromStdString(WaitingText(watch, ClockText(watch.NextAttempt())))};
}

void ApplyFixLook(QWidget& label, const FixLook& look) {
    QPalette palette =
        label.parentWidget() != nullptr ? label.parentWidget()->palette() : QPalette();
    if (look.background.isValid()) {
        palette.setColor(QPalette::Window, look.background);
        // A label paints no background of its own unless told to: without this the colour
        // would sit in its palette and never reach the screen. Once on, it stays on: with the
        // parent's palette back it paints what showed through before.
        label.setAutoFillBackground(true);
    }
    if (label.palette() != palette) {
        label.setPalette(palette);
    }
    if (label.toolTip() != look.tooltip) {
        label.setToolTip(look.tooltip);
    }
}

}  // namespace nmea
