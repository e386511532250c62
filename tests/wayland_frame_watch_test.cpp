// The start-up bench's reading of a Wayland program's protocol log: which
// commit is the window's first complete frame. The logs are excerpts of the
// program's own under Debian 12's libwayland (mutter, weston), and one in
// Debian 13's form, where objects are written with '#' and events carry their
// queue's name.
#include <chrono>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "wayland_frame_watch.h"

namespace {

using Clock = std::chrono::steady_clock;

// Reads the log, each line stamped with its number in milliseconds; gives
// the number of the line that was the complete frame's commit.
struct Reading {
    std::optional<int> commitLine;
    int width = 0;
    int height = 0;
};

Reading ReadLog(const std::string& log) {
    WaylandFrameWatch watch;
    std::istringstream lines(log);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto frame = watch.Read(line, Clock::time_point(std::chrono::milliseconds(number)))) {
            const auto committed = std::chrono::duration_cast<std::chrono::milliseconds>(
                frame->committed.time_since_epoch());
            return Reading{static_cast<int>(committed.count()), frame->width, frame->height};
        }
    }
    return Reading{};
}

// mutter configures the window a second time once it is mapped, before it
// reports the first frame as shown: the frame drawn after that counts.
constexpr char kMutterLog[] =
    R"([1749802.191]  -> wl_compositor@4.create_surface(new id wl_surface@22)
[1749906.983]  -> wl_compositor@4.create_surface(new id wl_surface@7)
[1749908.542]  -> xdg_wm_base@27.get_xdg_surface(new id xdg_surface@28, wl_surface@7)
[1749908.555]  -> xdg_surface@28.get_toplevel(new id xdg_toplevel@29)
[1749908.587]  -> wl_surface@7.commit()
[1749912.124] xdg_toplevel@29.configure(0, 0, array[0])
[1749912.129] xdg_surface@28.configure(1)
[1749912.139]  -> xdg_surface@28.ack_configure(1)
[1749930.985]  -> wl_shm_pool@33.create_buffer(new id wl_buffer@34, 0, 612, 429, 2448, 0)
[1749961.523]  -> wl_surface@7.attach(wl_buffer@34, 0, 0)
[1749961.623]  -> xdg_surface@28.set_window_geometry(26, 23, 560, 377)
[1749961.681]  -> wl_surface@7.frame(new id wl_callback@37)
[1749961.686]  -> wl_surface@7.commit()
[1749968.382] wl_buffer@34.release()
[1750033.714] gtk_surface1@30.configure(array[0])
[1750033.725] xdg_toplevel@29.configure(560, 377, array[4])
[1750033.729] xdg_surface@28.configure(2)
[1750033.753]  -> xdg_surface@28.ack_configure(2)
[1750033.769] wl_callback@37.done(37583907)
[1750047.476]  -> wl_surface@7.attach(wl_buffer@34, 0, 0)
[1750047.564]  -> xdg_surface@28.set_window_geometry(26, 23, 560, 377)
[1750047.607]  -> wl_surface@7.frame(new id wl_callback@36)
[1750047.611]  -> wl_surface@7.commit()
[1750055.652] wl_callback@36.done(37583929)
)";

// weston configures once; a pointer's cursor surface, drawn and committed
// with a callback of its own, is not the window.
constexpr char kWestonLog[] =
    R"([1733842.132]  -> wl_compositor@4.create_surface(new id wl_surface@7)
[1733843.734]  -> xdg_wm_base@12.get_xdg_surface(new id xdg_surface@13, wl_surface@7)
[1733843.751]  -> xdg_surface@13.get_toplevel(new id xdg_toplevel@14)
[1733843.768]  -> wl_surface@7.commit()
[1733844.281] xdg_toplevel@14.configure(0, 0, array[0])
[1733844.291] xdg_surface@13.configure(1)
[1733844.302]  -> xdg_surface@13.ack_configure(1)
[1733845.001]  -> wl_compositor@4.create_surface(new id wl_surface@20)
[1733845.010]  -> wl_surface@20.attach(wl_buffer@21, 0, 0)
[1733845.020]  -> wl_surface@20.frame(new id wl_callback@22)
[1733845.030]  -> wl_surface@20.commit()
[1733846.000] wl_callback@22.done(37567500)
[1733890.023]  -> wl_surface@7.attach(wl_buffer@16, 0, 0)
[1733890.078]  -> xdg_surface@13.set_window_geometry(26, 23, 560, 377)
[1733890.139]  -> wl_surface@7.frame(new id wl_callback@19)
[1733890.143]  -> wl_surface@7.commit()
[1733899.705] wl_buffer@16.release()
[1733899.710] wl_callback@19.done(37567560)
)";

// The same in Debian 13's form; the window's first commit after the
// configure attaches no buffer and does not count.
constexpr char kNewerLibraryLog[] =
    R"([3842132.132]  -> wl_compositor#4.create_surface(new id wl_surface#7)
[3843734.734]  -> xdg_wm_base#12.get_xdg_surface(new id xdg_surface#13, wl_surface#7)
[3843751.751]  -> xdg_surface#13.get_toplevel(new id xdg_toplevel#14)
[3843768.768]  -> wl_surface#7.commit()
[3844281.281] {Default Queue} xdg_toplevel#14.configure(0, 0, array[0])
[3844291.291] {Default Queue} xdg_surface#13.configure(1)
[3844302.302]  -> xdg_surface#13.ack_configure(1)
[3844400.400]  -> wl_surface#7.attach(nil, 0, 0)
[3844410.410]  -> wl_surface#7.frame(new id wl_callback#18)
[3844420.420]  -> wl_surface#7.commit()
[3845000.000] {Default Queue} wl_callback#18.done(37567500)
[3890023.023]  -> wl_surface#7.attach(wl_buffer#16, 0, 0)
[3890078.078]  -> xdg_surface#13.set_window_geometry(26, 23, 547, 380)
[3890139.139]  -> wl_surface#7.frame(new id wl_callback#19)
[3890143.143]  -> wl_surface#7.commit()
[3899710.710] {Default Queue} wl_callback#19.done(37567560)
)";

TEST(WaylandFrameWatchTest, TakesTheFirstFrameDrawnAfterTheLastConfigure) {
    struct Case {
        const char* name;
        const char* log;
        int commitLine;
        int width;
        int height;
    };
    const Case cases[] = {
        {"mutter", kMutterLog, 23, 560, 377},
        {"weston", kWestonLog, 16, 560, 377},
        {"newer libwayland", kNewerLibraryLog, 15, 547, 380},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading reading = ReadLog(c.log);
        EXPECT_EQ(reading.commitLine, c.commitLine);
        EXPECT_EQ(reading.width, c.width);
        EXPECT_EQ(reading.height, c.height);
    }
}

TEST(WaylandFrameWatchTest, WaitsWhileTheShownFrameIsNotReported) {
    const std::string log = kMutterLog;
    // Up to the second frame's commit, before its callback is done.
    const std::string cut = log.substr(0, log.find("[1750055.652]"));
    EXPECT_EQ(ReadLog(cut).commitLine, std::nullopt);
}

}  // namespace
