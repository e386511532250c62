#pragma once

#include <wx/app.h>

/// Opens the main window and leaves the program to the event loop.
class WxFormsApp : public wxApp {
public:
    /// Hides the command line from the toolkit, which would otherwise act on
    /// options of its own such as --display or --g-fatal-warnings.
    bool Initialize(int& argumentCount, wxChar** arguments) override;

    /// Never calls the base class, so no option is parsed or reported.
    bool OnInit() override;
};
