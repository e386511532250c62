// Starts a program and times it from the fork until the X server maps its
// first top-level window, then closes that window as a window manager's close
// box would and reaps the program. Prints one line: the milliseconds to the
// map, the program's peak resident memory in KiB, the window's width and
// height when it was mapped, so that windows said to be alike can be checked,
// and the processor time the program used in all, user and system, in
// milliseconds: on a busy machine it varies less than the time to the map.
//
// Watching the server's map events instead of polling the window tree keeps
// the clock's resolution well below a millisecond.
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "x11_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kMapLimit = std::chrono::seconds(30);
constexpr auto kExitLimit = std::chrono::seconds(10);
constexpr int kPollMilliseconds = 50;

struct Exit {
    int status;
    rusage usage;
};

std::optional<Exit> Reap(pid_t pid, int options) {
    Exit exit{};
    if (wait4(pid, &exit.status, options, &exit.usage) == pid) {
        return exit;
    }
    return std::nullopt;
}

struct Mapped {
    Window window;
    Clock::time_point when;
    int width;
    int height;
};

// The first top-level window of `pid` that the server maps; nothing if the
// program ends or the time runs out first.
std::optional<Mapped> WaitForMap(Display* display, pid_t pid, std::optional<Exit>& exited) {
    const auto deadline = Clock::now() + kMapLimit;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            const auto when = Clock::now();
            if (event.type == MapNotify && !event.xmap.override_redirect &&
                WindowBelongsTo(display, event.xmap.window, pid)) {
                XWindowAttributes attributes{};
                XGetWindowAttributes(display, event.xmap.window, &attributes);
                return Mapped{event.xmap.window, when, attributes.width, attributes.height};
            }
        }
        exited = Reap(pid, WNOHANG);
        if (exited) {
            return std::nullopt;
        }
        poll(&connection, 1, kPollMilliseconds);
    }
    return std::nullopt;
}

std::optional<Exit> WaitForExit(pid_t pid) {
    const auto deadline = Clock::now() + kExitLimit;
    while (Clock::now() < deadline) {
        if (auto exit = Reap(pid, WNOHANG)) {
            return exit;
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    Reap(pid, 0);
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    // Subscribed before the program starts, so that no map can be missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[1], argv + 1);
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }

    std::optional<Exit> exited;
    const auto mapped = WaitForMap(display, pid, exited);
    if (!mapped) {
        if (!exited) {
            kill(pid, SIGKILL);
            Reap(pid, 0);
        }
        std::fprintf(stderr, "%s showed no window: it %s\n", argv[1], exited ? "exited" : "hung");
        return 1;
    }
    AskWindowToClose(display, mapped->window);
    const auto exit = WaitForExit(pid);
    XCloseDisplay(display);
    if (!exit || !WIFEXITED(exit->status) || WEXITSTATUS(exit->status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly when its window was closed\n", argv[1]);
        return 1;
    }

    const std::chrono::duration<double, std::milli> elapsed = mapped->when - start;
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    std::printf("%.3f %ld %d %d %.3f\n", elapsed.count(), exit->usage.ru_maxrss, mapped->width,
                mapped->height,
                milliseconds(exit->usage.ru_utime) + milliseconds(exit->usage.ru_stime));
    return 0;
}
