// Runs the window tests inside one wxWidgets application: a failed toolkit
// assertion fails the test instead of opening a dialog that nobody closes.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <iostream>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wxWidgets assertion in " << function << ": " << condition << " " << message;
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has taken --gtest_list_tests out of argv by now. Listing
    // needs no display, so ctest can list these cases on any machine.
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::cerr << "The window tests need a display; run them under Xvfb.\n";
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    wxTheApp->CallOnInit();
    // The tests pump events themselves, through the active loop: on Windows
    // simulated input is dispatched only while an event loop is active.
    wxGUIEventLoop loop;
    const int result = [&loop] {
        wxEventLoopActivator active(&loop);
        return RUN_ALL_TESTS();
    }();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
