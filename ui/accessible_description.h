#pragma once

class wxString;
class wxWindow;

/// Gives the control an accessible description, which screen readers speak
/// after its name when it takes the focus: through ATK on GTK, as the MSAA
/// description on Windows. Elsewhere it does nothing.
void SetAccessibleDescription(wxWindow* control, const wxString& description);
