#pragma once

#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

/// A program started as a desktop launcher starts it, in a process group of
/// its own so that whatever it starts in turn goes with it. Whatever still
/// runs when this goes is killed and reaped, so a failed test leaves nothing
/// behind.
class LaunchedProgram {
public:
    LaunchedProgram(const char* program, const std::vector<std::string>& arguments);
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    pid_t pid() const { return m_pid; }

    /// Waits for the program's viewable top-level window; None if the
    /// program ended first or `limit` passed.
    Window WaitForWindow(Display* display,
                         std::chrono::milliseconds limit = std::chrono::seconds(15));

    /// Asks the window to close, as a window manager's close box does, and
    /// waits for the program to end; true if it ended within `limit`.
    bool CloseAndWaitForExit(Display* display, Window window,
                             std::chrono::milliseconds limit = std::chrono::seconds(15));

    /// Whether the program has ended and been reaped; it is reaped here.
    bool Ended();

    /// For failure messages: "hung", "exited with status N" or "killed by signal N".
    std::string HowItEnded();

    /// The status from waitpid once Ended(); meaningless before.
    int status() const { return m_status; }

private:
    pid_t m_pid;
    bool m_reaped = false;
    int m_status = 0;
};
