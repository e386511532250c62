// Starts the real program, as a user would, and watches its window from
// outside through the X server: what the desktop sees.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

template <typename Done>
bool WaitFor(Done done, std::chrono::seconds limit = std::chrono::seconds(15)) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Starts `program` in a process group of its own, so that whatever it starts
// in turn can be stopped with it.
pid_t Start(const char* program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execv(program, argv.data());
        _exit(127);
    }
    return pid;
}

class X11Display {
public:
    X11Display() : m_display(XOpenDisplay(nullptr)) {}
    ~X11Display() {
        if (m_display != nullptr) {
            XCloseDisplay(m_display);
        }
    }
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* get() const { return m_display; }

    Atom Intern(const char* name) const { return XInternAtom(m_display, name, False); }

    // The items of a 32-bit property (CARDINAL, ATOM, WINDOW), empty if absent.
    std::vector<unsigned long> Property(Window window, const char* name, Atom type) const {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned long> items;
        if (XGetWindowProperty(m_display, window, Intern(name), 0, 1L << 20, False, type,
                               &actualType, &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            if (format == 32) {
                const auto* longs = reinterpret_cast<const unsigned long*>(data);
                items.assign(longs, longs + count);
            }
            XFree(data);
        }
        return items;
    }

    std::string Text(Window window, const char* name) const {
        Atom actualType = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long remaining = 0;
        unsigned char* data = nullptr;
        std::string text;
        if (XGetWindowProperty(m_display, window, Intern(name), 0, 1024, False, AnyPropertyType,
                               &actualType, &format, &count, &remaining, &data) == Success &&
            data != nullptr) {
            if (format == 8) {
                text.assign(reinterpret_cast<const char*>(data), count);
            }
            XFree(data);
        }
        return text;
    }

    // The instance part of WM_CLASS, empty if absent.
    std::string ClassInstance(Window window) const {
        XClassHint hint{};
        if (XGetClassHint(m_display, window, &hint) == 0) {
            return {};
        }
        const std::string instance = hint.res_name != nullptr ? hint.res_name : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return instance;
    }

    // The viewable top-level window of process `pid`, or None.
    Window FindWindowOf(pid_t pid) const {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = None;
        if (XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children,
                       &count) == 0) {
            return None;
        }
        for (unsigned int i = 0; i < count && found == None; ++i) {
            const auto owner = Property(children[i], "_NET_WM_PID", XA_CARDINAL);
            XWindowAttributes attributes;
            if (owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid) &&
                XGetWindowAttributes(m_display, children[i], &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                found = children[i];
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
        return found;
    }

    // Asks the window to close, as a window manager's close box does.
    void Close(Window window) const {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = Intern("WM_PROTOCOLS");
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(Intern("WM_DELETE_WINDOW"));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }

private:
    Display* m_display;
};

// The sizes of the images in _NET_WM_ICON: width, height, then the pixels.
std::vector<unsigned long> IconSizes(const std::vector<unsigned long>& icon) {
    std::vector<unsigned long> sizes;
    for (size_t at = 0; at + 2 <= icon.size(); at += 2 + icon[at] * icon[at + 1]) {
        EXPECT_EQ(icon[at], icon[at + 1]);
        sizes.push_back(icon[at]);
    }
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

class AppLaunchTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(AppLaunchTest, OpensItsWindowWhateverTheArgumentsAndClosesCleanly) {
    X11Display display;
    ASSERT_NE(display.get(), nullptr) << "no X display; run under Xvfb";

    const pid_t pid = Start(NUMERANT_BINARY, GetParam());
    ASSERT_GT(pid, 0);
    Window window = None;
    int status = 0;
    const bool shown = WaitFor([&] {
        window = display.FindWindowOf(pid);
        return window != None || waitpid(pid, &status, WNOHANG) == pid;
    });
    if (!shown || window == None) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "no window appeared; the program " << (shown ? "exited" : "hung");
    }

    EXPECT_EQ(display.Text(window, "_NET_WM_NAME"), "Numerant");
    // The desktop matches the window to its entry by this name.
    EXPECT_EQ(display.ClassInstance(window), NUMERANT_APP_ID);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(display.get(), window, &hints, &supplied), 0);
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize))
        << "the user could resize the window";
    EXPECT_EQ(hints.min_width, hints.max_width);
    EXPECT_EQ(hints.min_height, hints.max_height);
    EXPECT_GE(hints.min_width, 510);
    EXPECT_EQ(hints.min_height, 340);
    EXPECT_EQ(IconSizes(display.Property(window, "_NET_WM_ICON", XA_CARDINAL)),
              (std::vector<unsigned long>{16, 32, 48, 64, 128, 256}));

    display.Close(window);
    const bool exited = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!exited) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(exited) << "closing the window did not end the program";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// The README's first command, run as a newcomer runs it, with the packages
// installed and the build up to date: it must end in the program's own window.
// The script ends by exec-ing the program, so the window belongs to the
// script's process. The bound covers a configure and a build of the program
// should build/ be missing or stale.
TEST(RunScriptTest, StartsTheProgramWhoseWindowClosesCleanly) {
    X11Display display;
    ASSERT_NE(display.get(), nullptr) << "no X display; run under Xvfb";

    const pid_t pid = Start(NUMERANT_RUN_SCRIPT, {});
    ASSERT_GT(pid, 0);
    Window window = None;
    int status = 0;
    const bool shown = WaitFor(
        [&] {
            window = display.FindWindowOf(pid);
            return window != None || waitpid(pid, &status, WNOHANG) == pid;
        },
        std::chrono::minutes(10));
    if (!shown || window == None) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "no window appeared; the run script "
               << (shown ? "exited with status " + std::to_string(WEXITSTATUS(status)) : "hung");
    }
    EXPECT_EQ(display.Text(window, "_NET_WM_NAME"), "Numerant");

    display.Close(window);
    const bool exited = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; });
    if (!exited) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    ASSERT_TRUE(exited) << "closing the window did not end the program";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, AppLaunchTest,
    testing::Values(
        std::vector<std::string>{},
        std::vector<std::string>{"--help", "-h", "-v", "--verbose", "--version", "no-such-file"},
        std::vector<std::string>{"--display=:4242", "--g-fatal-warnings", "--name=other",
                                 "--class=Other", "--sync", "--gtk-module=no-such-module"},
        std::vector<std::string>{"--display", ":4242", "--screen", "3", "--", "-"}));

}  // namespace
