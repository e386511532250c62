#pragma once

class wxString;
class wxWindow;

/// Gives the control its MSAA name on Windows; elsewhere does nothing.
void SetMsaaNameOnWindows(wxWindow* control, const wxString& name);

/// Gives the control its MSAA description on Windows; elsewhere does nothing.
void SetMsaaDescriptionOnWindows(wxWindow* control, const wxString& description);
