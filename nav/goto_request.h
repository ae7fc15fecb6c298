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

}  // namespace nav
