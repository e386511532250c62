#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

/// A window's first complete frame: when the program committed it, and the
/// window's geometry as the program declared it to the compositor.
struct CompleteFrame {
    std::chrono::steady_clock::time_point committed;
    int width;
    int height;
};

/// Follows a Wayland program's protocol messages, as libwayland writes them
/// under WAYLAND_DEBUG, line by line, to its top-level window's first
/// complete frame: the first commit of a drawn buffer, with a frame callback,
/// after the window acknowledged the compositor's configure. A compositor
/// sends every configure that follows from mapping the window (mutter's
/// activation, with the size it settled on) before it tells the program that
/// the frame was shown, so the frame whose callback comes with no configure
/// before it is the first complete one.
class WaylandFrameWatch {
public:
    /// The frame, once the line that completes it is read; `when` is the
    /// moment the line was written.
    std::optional<CompleteFrame> Read(const std::string& line,
                                      std::chrono::steady_clock::time_point when);

private:
    std::map<std::string, std::string> m_surfaceOfXdgSurface;
    std::string m_xdgSurface;
    std::string m_surface;
    bool m_acknowledged = false;
    bool m_attached = false;
    std::string m_callback;
    int m_width = 0;
    int m_height = 0;
    std::optional<CompleteFrame> m_candidate;
    std::string m_candidateCallback;
};
