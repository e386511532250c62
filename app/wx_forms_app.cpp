#include "wx_forms_app.h"

#include "wx_forms_frame.h"

#ifdef __WXGTK__
#include <glib.h>
#endif

wxIMPLEMENT_APP(WxFormsApp);

bool WxFormsApp::Initialize(int& argumentCount, wxChar** arguments) {
    int programNameOnly = argumentCount > 0 ? 1 : 0;
    return wxApp::Initialize(programNameOnly, arguments);
}

bool WxFormsApp::OnInit() {
#ifdef __WXGTK__
    // The desktop matches the window to its desktop entry, and so to the
    // entry's icon, by this name: the X window class and the Wayland app id.
    // The window carries its own icon images, so no default icon name is set,
    // which would load the icon theme only to be overridden.
    g_set_prgname(NUMERANT_APP_ID);
#endif
    auto* frame = new WxFormsFrame(nullptr);
    // The icon is set twice on purpose, by the window and here; the window
    // already holds the decoded images, so this second setting decodes none.
    frame->SetIcons(frame->GetIcons());
    frame->Show(true);
    return true;
}
