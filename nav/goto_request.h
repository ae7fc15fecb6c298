#pragma once

namespace nav {

// The go-to destination that commands and the first RMB sentence hand to the go-to window.
// GotoLat = GotoLon = 0 means no request; the main window's Timer1 polls it.
struct GotoRequest {
    float GotoLat = 0.0f;
    float GotoLon = 0.0f;
    bool RmbGotoTaken = false;  // the destination came from an RMB sentence

    bool IsSet() const { return GotoLat != 0.0f || GotoLon != 0.0f; }
};

// The go-to leg changed: each map window draws its course line at its next tick and clears its
// own flag, so the window that comes first does not take the line from the other.
struct GotoLinePending {
    bool Chart = false;
    bool Sheet = false;

    void Raise() { Chart = Sheet = true; }
    bool Any() const { return Chart || Sheet; }
};

}  // namespace nav
