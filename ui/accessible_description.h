#pragma once

class wxString;
class wxWindow;

/// Gives the control an accessible description, which screen readers speak
/// after its name when it takes the focus. Does nothing on ports without an
/// accessibility bridge of their own.
void SetAccessibleDescription(wxWindow* control, const wxString& description);
