#pragma once

class wxTextCtrl;

/// Puts the field's caret back at the start on GTK whenever the field loses
/// the focus, so that emptying it for the next question moves no caret.
/// Elsewhere does nothing. Call it once, before the window is first shown.
void KeepCaretStillForNextQuestion(wxTextCtrl* field);
