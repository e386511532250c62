#pragma once

class wxString;
class wxWindow;

/// Gives the control its ATK name on GTK; elsewhere does nothing.
void SetAtkNameOnGtk(wxWindow* control, const wxString& name);

/// Gives the control its ATK description on GTK; elsewhere does nothing.
void SetAtkDescriptionOnGtk(wxWindow* control, const wxString& description);
