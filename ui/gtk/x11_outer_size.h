#pragma once

class wxTopLevelWindow;

/// Keeps the outer size the frame was laid out for when it is shown under an
/// X11 window manager that tells its frame's size only after the window has
/// appeared. Elsewhere does nothing. Call it once the layout is done and
/// before showing the frame.
void KeepOuterSizeOnX11(wxTopLevelWindow* frame);
