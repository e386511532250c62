#pragma once

class wxString;
class wxTextEntry;
class wxWindow;

/// Raises the limit of a Windows edit control, if need be, so that the text
/// about to be inserted fits in whole. Elsewhere does nothing. Call it right
/// before the control inserts the text.
void MakeRoomForPasteOnWindows(wxWindow& field, wxTextEntry& entry, const wxString& text);
