#pragma once

class wxStaticText;
class wxString;
class wxTextCtrl;

// On GTK the answer field is named by its question itself, not through the
// question as its label; elsewhere these do nothing: Windows names the field
// after the text before it, read afresh at every focus.

/// Keeps the toolkit from tying the question to the control after it as its
/// label. Call it once, before the window is first shown.
void LeaveFieldUnlabelled(wxStaticText* question);

/// Names the field by a new question. Call it before the field takes the
/// focus for that question.
void NameFieldByQuestion(wxTextCtrl* field, const wxString& question);
