#pragma once

class wxStaticText;
class wxString;
class wxTextCtrl;

/// Makes the question the answer field's own accessible name on GTK, in
/// place of the label that the toolkit would tie to the field, so that a
/// screen reader names the field by the question on screen when it takes
/// the focus. Elsewhere does nothing: Windows names the field after the text
/// before it, read afresh at every focus. Call it once, before the window is
/// first shown.
void LetQuestionNameField(wxStaticText* question, wxTextCtrl* field);

/// Names the field by a new question on GTK; elsewhere does nothing. Call it
/// before the field takes the focus for that question.
void NameFieldByQuestion(wxTextCtrl* field, const wxString& question);
