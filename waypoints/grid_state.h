#pragma once

namespace waypoints {

// The flags through which the menu and the list windows reach a grid window (the waypoints from
// here, the route legs). The grid's 100 ms timer serves the requests and clears them.
struct GridState {
    bool GridOpen = false;        // set while the grid window is open
    bool PrintRequested = false;  // raised by the menu's print item
    // Raised by the editor window when it becomes active, because the grid it would leave behind
    // no longer matches what is being edited.
    bool CloseRequested = false;

    // An open grid is to close at its next tick.
    void RequestClose() {
        if (GridOpen) {
            CloseRequested = true;
        }
    }
};

}  // namespace waypoints
