#include "wx_forms_app.h"

#include "gtk/program_name.h"
#include "wx_forms_frame.h"

wxIMPLEMENT_APP(WxFormsApp);

bool WxFormsApp::Initialize(int& argumentCount, wxChar** arguments) {
    int programNameOnly = argumentCount > 0 ? 1 : 0;
    return wxApp::Initialize(programNameOnly, arguments);
}

bool WxFormsApp::OnInit() {
    NameProgramOnGtk(NUMERANT_APP_ID);
    auto* frame = new WxFormsFrame(nullptr);
    // The icon is set twice on purpose, by the window and here; the window
    // already holds the decoded images, so this second setting decodes none.
    frame->SetIcons(frame->GetIcons());
    frame->Show(true);
    return true;
}
