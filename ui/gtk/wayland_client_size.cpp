#include "gtk/wayland_client_size.h"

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
    if (wxGetDisplayInfo().type != wxDisplayWayland) {
        return;
    }
    // GTK's frame clock waits for the compositor's first configure only
    // while GTK has a new size to ask of it. A window that GTK creates at its
    // final size has none: it is laid out once before that configure, and the
    // clock then keeps the first paint back for a whole refresh interval
    // after that layout. So the window is created a pixel taller, which
    // nobody sees, as nothing is drawn before the configure, and gets its
    // size once GTK has created it: GTK asks for that size and waits.
    const wxSize clientSize = frame->GetClientSize();
    frame->SetClientSize(clientSize + wxSize(0, 1));
    frame->Bind(wxEVT_CREATE, [frame, clientSize](wxWindowCreateEvent& event) {
        event.Skip();
        // Each control's creation passes by its frame too.
        if (event.GetWindow() == frame) {
            frame->SetClientSize(clientSize);
        }
    });
#else
    (void)frame;
#endif
}
