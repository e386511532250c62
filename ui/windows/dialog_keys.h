#pragma once

class wxWindow;

/// Gives the frame, which holds its controls without a panel, the keys of a
/// Windows dialog: Tab and Shift+Tab among the controls, and Return on the
/// focused button. Elsewhere does nothing: GTK gives a frame these itself.
void UseDialogKeysOnWindows(wxWindow* frame);
