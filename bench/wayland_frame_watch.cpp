/*
 * Finds a window's first complete frame by running libwayland's debug lines through a small state
 * machine. Each line is split by a regular expression, and Read follows the ids from xdg_surface
 * to wl_surface to frame callback, keeping them between calls. Lines must therefore arrive in the
 * order they were written, beginning before the window's surfaces are created.
 */
#include "wayland_frame_watch.h"

#include <cstdio>
#include <regex>

namespace {

// One protocol message: "-> " before a request of the program, none before
// an event of the compositor. libwayland 1.21 writes "wl_surface@7", 1.23
// "wl_surface#7" and the event queue's name in braces before the message.
const std::regex kMessage(R"((-> )?([a-z_0-9]+)[@#](\d+)\.([a-z_0-9]+)\((.*)\)\s*$)");

struct Message {
    bool request;
    std::string interface;
    std::string object;
    std::string name;
    std::string arguments;
};

std::optional<Message> ParseMessage(const std::string& line) {
    std::smatch match;
    if (!std::regex_search(line, match, kMessage)) {
        return std::nullopt;
    }
    return Message{match[1].matched, match[2], match[3], match[4], match[5]};
}

// The id of the n-th object in the arguments ("new id wl_callback@19",
// "wl_surface@7").
std::string ObjectId(const std::string& arguments, int nth) {
    // With "new id xdg_surface@20, wl_surface@7", nth 0 gives "20" and nth 1 gives "7"; too few
    // ids give an empty string.
    static const std::regex object(R"([@#](\d+))");
    auto found = std::sregex_iterator(arguments.begin(), arguments.end(), object);
    for (int skipped = 0; skipped < nth && found != std::sregex_iterator(); ++skipped) {
        ++found;
    }
    return found == std::sregex_iterator() ? std::string() : (*found)[1].str();
}

}  // namespace

std::optional<CompleteFrame> WaylandFrameWatch::Read(const std::string& line,
                                                     std::chrono::steady_clock::time_point when) {
    const auto message = ParseMessage(line);
    if (!message) {
        return std::nullopt;
    }
    const Message& m = *message;
    if (m.request && m.interface == "xdg_wm_base" && m.name == "get_xdg_surface") {
        m_surfaceOfXdgSurface[ObjectId(m.arguments, 0)] = ObjectId(m.arguments, 1);
    } else if (m.request && m.interface == "xdg_surface" && m.name == "get_toplevel") {
        m_xdgSurface = m.object;
        // If the creating request was not read, this stores an empty id, which matches no
        // wl_surface message.
        m_surface = m_surfaceOfXdgSurface[m.object];
    } else if (m.interface == "xdg_surface" && m.object == m_xdgSurface) {
        if (!m.request && m.name == "configure") {
            // A configure before the callback means the window may still change, so the candidate
            // is dropped and the next one needs a new ack_configure.
            m_candidate.reset();
            m_acknowledged = false;
        } else if (m.request && m.name == "ack_configure") {
            m_acknowledged = true;
        } else if (m.request && m.name == "set_window_geometry") {
            std::sscanf(m.arguments.c_str(), "%*d, %*d, %d, %d", &m_width, &m_height);
        }
    } else if (m.request && m.interface == "wl_surface" && m.object == m_surface) {
        if (m.name == "attach") {
            m_attached = m.arguments.compare(0, 3, "nil") != 0;
        } else if (m.name == "frame") {
            m_callback = ObjectId(m.arguments, 0);
        } else if (m.name == "commit") {
            // The first qualifying commit stays the candidate; later ones leave its time and
            // callback alone until a configure drops it.
            if (m_acknowledged && m_attached && !m_candidate && !m_callback.empty()) {
                m_candidate = CompleteFrame{when, m_width, m_height};
                m_candidateCallback = m_callback;
            }
            // An attach and a frame request count for one commit only.
            m_attached = false;
            m_callback.clear();
        }
    } else if (!m.request && m.interface == "wl_callback" && m.name == "done" && m_candidate &&
               m.object == m_candidateCallback) {
        // The result carries the time of the commit, not of this callback.
        return m_candidate;
    }
    return std::nullopt;
}
