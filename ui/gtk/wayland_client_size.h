#pragma once

class wxTopLevelWindow;

/// Keeps the client area the frame was laid out in when the frame is shown on
/// Wayland, where the desktop adds its decorations around it. Elsewhere does
/// nothing. Call it once the layout is done and before showing the frame.
void KeepClientSizeOnWayland(wxTopLevelWindow* frame);
