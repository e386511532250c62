#include "windows/paste_room.h"

// The toolkit's Windows text entry declares key handlers without it.
#include <wx/event.h>
#include <wx/string.h>
#include <wx/textentry.h>
#include <wx/window.h>

#ifdef __WXMSW__
#include <cstddef>

#include <wx/msw/wrapwin.h>
#endif

void MakeRoomForPasteOnWindows(wxWindow& field, wxTextEntry& entry, const wxString& text) {
#ifdef __WXMSW__
    // A full edit control cuts an insertion and then tells the toolkit, which
    // raises the limit, undoes the cut insertion and writes it again. Wine
    // tells before it inserts anything, so that undo took back the user's
    // previous edit instead. With room made first there is nothing to tell.
    const auto limit = static_cast<std::size_t>(
        ::SendMessageW(static_cast<HWND>(field.GetHWND()), EM_GETLIMITTEXT, 0, 0));
    const std::size_t needed = static_cast<std::size_t>(entry.GetLastPosition()) + text.length();
    if (needed > limit) {
        entry.SetMaxLength(static_cast<unsigned long>(needed));
    }
#else
    (void)field;
    (void)entry;
    (void)text;
#endif
}
