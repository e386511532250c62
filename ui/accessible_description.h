#pragma once

class wxString;
class wxWindow;

/// Gives the control an accessible description, which screen readers speak
/// after its name when it takes the focus. Only on GTK, through ATK; elsewhere
/// it does nothing yet.
void SetAccessibleDescription(wxWindow* control, const wxString& description);
