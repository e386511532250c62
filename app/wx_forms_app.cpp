#include "wx_forms_app.h"

#include "application_icon.h"
#include "wx_forms_frame.h"

wxIMPLEMENT_APP(WxFormsApp);

bool WxFormsApp::Initialize(int& argc, wxChar** argv) {
    int programNameOnly = argc > 0 ? 1 : 0;
    return wxApp::Initialize(programNameOnly, argv);
}

bool WxFormsApp::OnInit() {
    auto* frame = new WxFormsFrame(nullptr);
    frame->SetIcons(ApplicationIcons());
    frame->Show(true);
    return true;
}
