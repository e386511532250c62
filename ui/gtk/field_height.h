#pragma once

class wxTextCtrl;

/// Keeps a single-line text field as tall as GTK asks for it in its font and
/// style, however and whenever the window is laid out. Elsewhere does
/// nothing. Call it once the field's font is set.
void FitFieldHeightToFont(wxTextCtrl* field);
