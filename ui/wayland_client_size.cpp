#include "wayland_client_size.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

void KeepClientSizeOnWayland(wxTopLevelWindow* frame) {
#if defined(__WXGTK__) && defined(__UNIX__)
    // wxGTK 3.2 asks GTK for a fixed-size window's outer size as the size of
    // the whole GtkWindow. Where the client draws its own title bar (mutter,
    // weston) that size already holds the bar and its shadow, yet once they
    // are measured the toolkit takes them off a second time: the content ends
    // about 90 px short in both directions and stays so, as the window cannot
    // be resized. A client size is asked of the content widget instead, and
    // GTK puts the decorations around it on every Wayland compositor.
    if (wxGetDisplayInfo().type == wxDisplayWayland) {
        frame->SetClientSize(frame->GetClientSize());
    }
#else
    (void)frame;
#endif
}
