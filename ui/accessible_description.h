#pragma once

class wxString;
class wxWindow;

/// Gives the control an accessible name, which screen readers speak when it
/// takes the focus, for a control that no text on screen names: through ATK
/// on GTK, as the MSAA name on Windows. Elsewhere it does nothing.
void SetAccessibleName(wxWindow* control, const wxString& name);

/// Gives the control an accessible description, which screen readers speak
/// after its name when it takes the focus: through ATK on GTK, as the MSAA
/// description on Windows. Elsewhere it does nothing.
void SetAccessibleDescription(wxWindow* control, const wxString& description);
