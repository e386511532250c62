// Starts a program on a Wayland compositor and times it from the fork until
// its window's first complete frame, then ends it and reaps it. Prints one
// line in the X11 watch's form: the milliseconds to the frame, the peak
// resident memory in KiB, the window's width and height (its geometry as the
// program declares it to the compositor) and the processor time, user and
// system, in milliseconds.
//
// The moment comes from the program's own side of the protocol, which
// libwayland writes to the standard error under WAYLAND_DEBUG as it goes
// (WaylandFrameWatch says which message it is). The time is taken when the
// line is read, not from libwayland's stamps, whose clock and width differ
// between releases.
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "wayland_frame_watch.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kFrameLimit = std::chrono::seconds(30);

// Lines from the program's standard error until the frame, the end of the
// stream or the limit.
std::optional<CompleteFrame> WaitForFrame(int stream) {
    const auto deadline = Clock::now() + kFrameLimit;
    WaylandFrameWatch watch;
    std::string pending;
    char buffer[4096];
    pollfd input{stream, POLLIN, 0};
    while (Clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (poll(&input, 1, static_cast<int>(left.count()) + 1) <= 0) {
            continue;
        }
        const ssize_t length = read(stream, buffer, sizeof buffer);
        if (length <= 0) {
            return std::nullopt;
        }
        const auto when = Clock::now();
        pending.append(buffer, static_cast<std::size_t>(length));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            if (auto frame = watch.Read(pending.substr(0, end), when)) {
                return frame;
            }
            pending.erase(0, end + 1);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    if (std::getenv("WAYLAND_DISPLAY") == nullptr) {
        std::fprintf(stderr, "no Wayland display\n");
        return 2;
    }
    int messages[2];
    if (pipe(messages) != 0) {
        std::perror("pipe");
        return 2;
    }

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(messages[1], STDERR_FILENO);
        close(messages[0]);
        close(messages[1]);
        setenv("WAYLAND_DEBUG", "client", 1);
        setenv("GDK_BACKEND", "wayland", 1);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    if (pid < 0) {
        std::perror("fork");
        return 2;
    }
    close(messages[1]);

    const auto frame = WaitForFrame(messages[0]);
    // A program has no close box to be asked through on Wayland; ending it
    // the same way after each one's frame keeps their peaks comparable.
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    close(messages[0]);
    if (!frame) {
        std::fprintf(stderr, "%s showed no complete frame\n", argv[1]);
        return 1;
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGTERM) {
        std::fprintf(stderr, "%s ended before it was asked to\n", argv[1]);
        return 1;
    }

    const std::chrono::duration<double, std::milli> elapsed = frame->committed - start;
    const auto milliseconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    std::printf("%.3f %ld %d %d %.3f\n", elapsed.count(), usage.ru_maxrss, frame->width,
                frame->height, milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime));
    return 0;
}
