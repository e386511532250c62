#pragma once

#include <chrono>
#include <functional>

#include <wx/app.h>
#include <wx/utils.h>

#include "wait_until.h"

/// Runs the toolkit's pending events until `done` holds or `limit` has
/// passed; true if it held. Input from the simulator and repaints arrive
/// asynchronously, and only this thread's event loop delivers them.
inline bool PumpEventsUntil(const std::function<bool()>& done,
                            std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    return WaitUntil(done, limit, [] {
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    });
}
