#pragma once

#include <wx/valtext.h>

class wxClipboardTextEvent;
class wxKeyEvent;

/// The answer field's filter: a text validator that admits only the
/// characters of its include list. On GTK it also refuses other typed
/// characters when their key goes down: there the entry deletes the selected
/// text for a typed character before wxTextValidator sees the character, so
/// refusing it only then still wiped out the selection. Only typing is
/// filtered: a paste stands as pasted, whatever the toolkit's release does.
class AnswerValidator : public wxTextValidator {
public:
    explicit AnswerValidator(wxString* value);
    AnswerValidator(const AnswerValidator& other);

    wxObject* Clone() const override;

private:
    void BindEvents();
    void OnKeyDown(wxKeyEvent& event);
    void OnPaste(wxClipboardTextEvent& event);
};
