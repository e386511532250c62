/*
 * Runs a program as a child in its own process group, waits for its window or its end, and kills
 * the group on destruction if the child is still running. Ended collects the exit status, which
 * HowItEnded then puts into words.
 */
#include "launched_program.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "wait_until.h"
#include "x11_window.h"

LaunchedProgram::LaunchedProgram(const char* program, const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid == 0) {
        setpgid(0, 0);
        execv(program, argv.data());
        // Reached only if execv fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // Set from both sides: whichever runs first, the group exists before
    // the destructor may signal it.
    if (m_pid > 0) {
        setpgid(m_pid, m_pid);
    }
}

LaunchedProgram::~LaunchedProgram() {
    if (m_pid > 0 && !Ended()) {
        // The negative id signals the whole group, including processes the program started that
        // stayed in it.
        kill(-m_pid, SIGKILL);
        waitpid(m_pid, &m_status, 0);
    }
}

bool LaunchedProgram::Ended() {
    // Once reaped, the child is not waited for again, since its id may be reused.
    if (!m_reaped && m_pid > 0 && waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        m_reaped = true;
    }
    return m_reaped;
}

Window LaunchedProgram::WaitForWindow(Display* display, std::chrono::milliseconds limit) {
    Window window = None;
    PollUntil(
        [&] {
            window = FindTopLevelWindowOf(display, m_pid);
            return window != None || Ended();
        },
        limit);
    return window;
}

bool LaunchedProgram::CloseAndWaitForExit(Display* display, Window window,
                                          std::chrono::milliseconds limit) {
    AskWindowToClose(display, window);
    return PollUntil([this] { return Ended(); }, limit);
}

std::string LaunchedProgram::HowItEnded() {
    if (!Ended()) {
        return "hung";
    }
    if (WIFEXITED(m_status)) {
        return "exited with status " + std::to_string(WEXITSTATUS(m_status));
    }
    return "killed by signal " + std::to_string(WTERMSIG(m_status));
}
