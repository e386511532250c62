#include "wx_forms_app.h"

#include "application_icon.h"
#include "wx_forms_frame.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

wxIMPLEMENT_APP(WxFormsApp);

bool WxFormsApp::Initialize(int& argumentCount, wxChar** arguments) {
    int programNameOnly = argumentCount > 0 ? 1 : 0;
    return wxApp::Initialize(programNameOnly, arguments);
}

bool WxFormsApp::OnInit() {
#ifdef __WXGTK__
    // The desktop matches the window to its desktop entry and theme icon by
    // these names, so both must be the application id.
    g_set_prgname(NUMERANT_APP_ID);
    gtk_window_set_default_icon_name(NUMERANT_APP_ID);
#endif
    auto* frame = new WxFormsFrame(nullptr);
    // The window sets its icon itself; setting it again here is on purpose.
    frame->SetIcons(ApplicationIcons());
    frame->Show(true);
    return true;
}
