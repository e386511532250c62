#include "windows/dialog_keys.h"

#include <wx/window.h>

#ifdef __WXMSW__
#include <algorithm>
#include <vector>

#include <wx/msw/wrapwin.h>

namespace {

// Tab and Shift+Tab: the toolkit moves the focus among a window's controls
// only inside a panel, so the frame moves it itself, in creation order, over
// the controls that take the focus now, round from the last to the first.
void MoveFocus(wxWindow* frame, wxNavigationKeyEvent& event) {
    std::vector<wxWindow*> stops;
    for (wxWindow* child : frame->GetChildren()) {
        if (child->CanAcceptFocusFromKeyboard()) {
            stops.push_back(child);
        }
    }
    if (stops.empty()) {
        return;
    }
    // The toolkit names the focused control in the event for a text field's
    // Tab, not for the Tab it takes from a button.
    wxWindow* focus = event.GetCurrentFocus() ? event.GetCurrentFocus() : wxWindow::FindFocus();
    const auto at = std::find(stops.begin(), stops.end(), focus);
    wxWindow* next = nullptr;
    if (event.GetDirection()) {
        next = at == stops.end() || at + 1 == stops.end() ? stops.front() : *(at + 1);
    } else {
        next = at == stops.end() || at == stops.begin() ? stops.back() : *(at - 1);
    }
    next->SetFocusFromKbd();
}

}  // namespace
#endif

void UseDialogKeysOnWindows(wxWindow* frame) {
#ifdef __WXMSW__
    // Windows' dialog keys reach a window's controls only if the window is
    // marked as holding controls itself; the toolkit marks panels so, not
    // frames. Then the focused button becomes the default one, and Return
    // clicks it.
    const HWND window = static_cast<HWND>(frame->GetHWND());
    SetWindowLongPtrW(window, GWL_EXSTYLE,
                      GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
    frame->Bind(wxEVT_NAVIGATION_KEY,
                [frame](wxNavigationKeyEvent& event) { MoveFocus(frame, event); });
#else
    (void)frame;
#endif
}
