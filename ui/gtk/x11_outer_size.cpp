#include "gtk/x11_outer_size.h"

#include <wx/event.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

void KeepOuterSizeOnX11(wxTopLevelWindow* frame) {
#if defined(__WXGTK__) && defined(__UNIX__)
    // wxGTK asks the window manager for its frame's extents before it first
    // shows a window, to take them out of the outer size. GNOME's from 48 on
    // draws its frames in another process, and the extents that count reach
    // the toolkit only once the window is up; the toolkit then keeps the
    // client area and grows the window by its title bar. The size is set back
    // once, now that the extents are known; later changes are the desktop's.
    if (wxGetDisplayInfo().type != wxDisplayX11) {
        return;
    }
    frame->Bind(wxEVT_SIZE, [frame, outerSize = frame->GetSize(),
                             restored = false](wxSizeEvent& event) mutable {
        event.Skip();
        if (!restored && frame->IsShown() && event.GetSize() != outerSize) {
            restored = true;
            // After the toolkit has finished with the size it is handling.
            frame->CallAfter([frame, outerSize] { frame->SetSize(outerSize); });
        }
    });
#else
    (void)frame;
#endif
}
