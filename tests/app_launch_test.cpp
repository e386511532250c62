// Starts the real program, as a user would, and watches its window from
// outside through the X server: what the desktop sees.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "icon_sizes.h"
#include "poll_until.h"
#include "x11_window.h"

namespace {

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
    const bool shown = PollUntil([&] {
        window = FindTopLevelWindowOf(display.get(), pid);
        return window != None || waitpid(pid, &status, WNOHANG) == pid;
    });
    if (!shown || window == None) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "no window appeared; the program " << (shown ? "exited" : "hung");
    }

    EXPECT_EQ(WindowPropertyText(display.get(), window, "_NET_WM_NAME"), "Numerant");
    // The desktop matches the window to its entry by this name.
    EXPECT_EQ(WindowClassInstance(display.get(), window), NUMERANT_APP_ID);
    XSizeHints hints{};
    long supplied = 0;
    ASSERT_NE(XGetWMNormalHints(display.get(), window, &hints, &supplied), 0);
    EXPECT_TRUE((hints.flags & PMinSize) && (hints.flags & PMaxSize))
        << "the user could resize the window";
    EXPECT_EQ(hints.min_width, hints.max_width);
    EXPECT_EQ(hints.min_height, hints.max_height);
    EXPECT_GE(hints.min_width, 510);
    EXPECT_EQ(hints.min_height, 340);
    std::vector<unsigned long> iconSizes(std::begin(kIconSizes), std::end(kIconSizes));
    std::sort(iconSizes.begin(), iconSizes.end());
    EXPECT_EQ(IconSizes(WindowProperty32(display.get(), window, "_NET_WM_ICON", XA_CARDINAL)),
              iconSizes);

    AskWindowToClose(display.get(), window);
    const bool exited = PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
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
    const bool shown = PollUntil(
        [&] {
            window = FindTopLevelWindowOf(display.get(), pid);
            return window != None || waitpid(pid, &status, WNOHANG) == pid;
        },
        std::chrono::minutes(10));
    if (!shown || window == None) {
        kill(-pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "no window appeared; the run script "
               << (shown ? "exited with status " + std::to_string(WEXITSTATUS(status)) : "hung");
    }
    EXPECT_EQ(WindowPropertyText(display.get(), window, "_NET_WM_NAME"), "Numerant");

    AskWindowToClose(display.get(), window);
    const bool exited = PollUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; });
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
