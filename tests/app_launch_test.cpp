// Starts the real program, as a user would, and watches its window from
// outside through the X server: what the desktop sees.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "icon_sizes.h"
#include "launched_program.h"
#include "wait_until.h"
#include "window_facts.h"
#include "x11_window.h"

namespace {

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

// Closes the window as a window manager would; the program must end with 0.
void ExpectClosingEndsCleanly(Display* display, LaunchedProgram& program, Window window) {
    ASSERT_TRUE(program.CloseAndWaitForExit(display, window))
        << "closing the window did not end the program";
    EXPECT_TRUE(WIFEXITED(program.status())) << program.HowItEnded();
    EXPECT_EQ(WEXITSTATUS(program.status()), 0) << program.HowItEnded();
}

class AppLaunchTest : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(AppLaunchTest, OpensItsWindowWhateverTheArgumentsAndClosesCleanly) {
    X11Display display;
    ASSERT_NE(display.get(), nullptr) << "no X display; run under Xvfb";

    LaunchedProgram program(NUMERANT_BINARY, GetParam());
    ASSERT_GT(program.pid(), 0);
    const Window window = program.WaitForWindow(display.get());
    ASSERT_NE(window, None) << "no window appeared; the program " << program.HowItEnded();

    EXPECT_EQ(WindowPropertyText(display.get(), window, "_NET_WM_NAME"), WindowFact("title"));
    // The desktop matches the window to its entry by this name.
    EXPECT_EQ(WindowClassInstance(display.get(), window), NUMERANT_APP_ID);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(display.get(), window, &hints, &supplied), 0);
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize))
        << "the user could resize the window";
    EXPECT_EQ(hints.min_width, hints.max_width);
    EXPECT_EQ(hints.min_height, hints.max_height);
    EXPECT_GE(hints.min_width, WindowFactNumber("min_width"));
    EXPECT_EQ(hints.min_height, WindowFactNumber("height"));
    std::vector<unsigned long> iconSizes(std::begin(kIconSizes), std::end(kIconSizes));
    std::sort(iconSizes.begin(), iconSizes.end());
    EXPECT_EQ(IconSizes(WindowProperty32(display.get(), window, "_NET_WM_ICON", XA_CARDINAL)),
              iconSizes);

    ExpectClosingEndsCleanly(display.get(), program, window);
}

#ifdef NUMERANT_RUN_SCRIPT
// The README's first command, run as a newcomer runs it, with the packages
// installed and the build up to date: it must end in the program's own window.
// The script ends by exec-ing the program, so the window belongs to the
// script's process. The bound covers a configure and a build of the program
// should build/ be missing or stale.
TEST(RunScriptTest, StartsTheProgramWhoseWindowClosesCleanly) {
    X11Display display;
    ASSERT_NE(display.get(), nullptr) << "no X display; run under Xvfb";

    LaunchedProgram script(NUMERANT_RUN_SCRIPT, {});
    ASSERT_GT(script.pid(), 0);
    const Window window = script.WaitForWindow(display.get(), std::chrono::minutes(10));
    ASSERT_NE(window, None) << "no window appeared; the run script " << script.HowItEnded();
    EXPECT_EQ(WindowPropertyText(display.get(), window, "_NET_WM_NAME"), WindowFact("title"));

    ExpectClosingEndsCleanly(display.get(), script, window);
}
#endif

INSTANTIATE_TEST_SUITE_P(
    Arguments, AppLaunchTest,
    testing::Values(
        std::vector<std::string>{},
        std::vector<std::string>{"--help", "-h", "-v", "--verbose", "--version", "no-such-file"},
        std::vector<std::string>{"--display=:4242", "--g-fatal-warnings", "--name=other",
                                 "--class=Other", "--sync", "--gtk-module=no-such-module"},
        std::vector<std::string>{"--display", ":4242", "--screen", "3", "--", "-"}));

// ---------------------------------------------------------------------------
// Startup notification: a launcher that sets DESKTOP_STARTUP_ID shows a busy
// cursor until the program says, through the root window, that it started.
// The desktop entry promises this with StartupNotify=true.

// Messages broadcast on the root window in pieces of 20 bytes, the first piece
// of each under _NET_STARTUP_INFO_BEGIN and a NUL after the last.
class StartupMessages {
public:
    explicit StartupMessages(const X11Display& display)
        : m_display(display),
          m_begin(XInternAtom(display.get(), "_NET_STARTUP_INFO_BEGIN", False)),
          m_more(XInternAtom(display.get(), "_NET_STARTUP_INFO", False)) {
        XSelectInput(display.get(), DefaultRootWindow(display.get()), PropertyChangeMask);
        XSync(display.get(), False);
    }

    // Reads what has arrived; true once a complete message is one of `wanted`.
    bool Received(const std::vector<std::string>& wanted) {
        while (XPending(m_display.get()) > 0) {
            XEvent event;
            XNextEvent(m_display.get(), &event);
            if (event.type != ClientMessage || event.xclient.format != 8) {
                continue;
            }
            const Atom type = event.xclient.message_type;
            if (type == m_begin) {
                m_partial.clear();
            } else if (type != m_more) {
                continue;
            }
            const char* bytes = event.xclient.data.b;
            const auto end = std::find(bytes, bytes + 20, '\0');
            m_partial.append(bytes, end);
            if (end != bytes + 20) {
                m_complete.push_back(m_partial);
                m_partial.clear();
            }
        }
        return std::find_first_of(m_complete.begin(), m_complete.end(), wanted.begin(),
                                  wanted.end()) != m_complete.end();
    }

    const std::vector<std::string>& Complete() const { return m_complete; }

private:
    const X11Display& m_display;
    Atom m_begin;
    Atom m_more;
    std::string m_partial;
    std::vector<std::string> m_complete;
};

TEST(StartupNotification, TheShownWindowEndsTheLaunchersStartupSequence) {
    X11Display display;
    ASSERT_NE(display.get(), nullptr) << "no X display; run under Xvfb";
    StartupMessages messages(display);

    const std::string id = "numerant-launch-test-" + std::to_string(getpid()) + "_TIME0";
    setenv("DESKTOP_STARTUP_ID", id.c_str(), 1);
    LaunchedProgram program(NUMERANT_BINARY, {});
    unsetenv("DESKTOP_STARTUP_ID");
    ASSERT_GT(program.pid(), 0);

    Window window = None;
    const bool notified = PollUntil([&] {
        if (window == None) {
            window = FindTopLevelWindowOf(display.get(), program.pid());
        }
        // The value may be quoted or not.
        return messages.Received({"remove: ID=" + id, "remove: ID=\"" + id + "\""}) &&
               window != None;
    });
    std::string received;
    for (const std::string& message : messages.Complete()) {
        received += "\n  " + message;
    }
    EXPECT_TRUE(notified) << "no message removing " << id << "; received:" << received;
    if (window != None) {
        // Window managers match the window to the launch through the
        // property on its client leader.
        const auto leader = WindowProperty32(display.get(), window, "WM_CLIENT_LEADER", XA_WINDOW);
        ASSERT_EQ(leader.size(), 1u) << "the window names no client leader";
        EXPECT_EQ(WindowPropertyText(display.get(), leader[0], "_NET_STARTUP_ID"), id);
        EXPECT_TRUE(program.CloseAndWaitForExit(display.get(), window))
            << "the program did not end when its window was closed";
    }
}

}  // namespace
