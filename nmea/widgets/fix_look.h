#pragma once

#include <QColor>
#include <QString>

#include "nmea/fix_watch.h"

class QWidget;

// How a window shows that its fix is not live: a fix label turns amber once the fix is stale,
// the source label pink while the source waits for a connection; the tooltip says since when,
// or what is awaited.
namespace nmea {

inline const QColor kStaleFixColour{255, 200, 120};
inline const QColor kWaitingColour{255, 160, 160};

struct FixLook {
    QColor background;  // invalid: the label's own
    QString tooltip;

    bool operator==(const FixLook&) const = default;
};

// For the labels that show the fix.
FixLook StaleLook(const FixWatch& watch);
// For the label that names the source.
FixLook WaitingLook(const FixWatch& watch);

// Sets the label's background (its parent's palette when the look has none) and tooltip.
void ApplyFixLook(QWidget& label, const FixLook& look);

}  // namespace nmea
