#include "answer_validator.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "gtk/typed_character.h"
#include "windows/paste_room.h"

namespace {

// The text on the clipboard, or nothing if it holds none.
wxString ClipboardText() {
    wxClipboardLocker lock;
    wxTextDataObject data;
    if (!lock || !wxTheClipboard->GetData(data)) {
        return wxString();
    }
    return data.GetText();
}

}  // namespace

AnswerValidator::AnswerValidator(wxString* value)
    : wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST, value) {
    BindEvents();
}

AnswerValidator::AnswerValidator(const AnswerValidator& other) : wxTextValidator(other) {
    BindEvents();
}

wxObject* AnswerValidator::Clone() const {
    return new AnswerValidator(*this);
}

void AnswerValidator::BindEvents() {
    // Bound on every port, though only GTK's keys give it a character to
    // judge: elsewhere it lets every key pass, as if it were not bound.
    Bind(wxEVT_KEY_DOWN, &AnswerValidator::OnKeyDown, this);
    // Bound handlers come before the class's table, and so before the paste
    // filter that wxTextValidator has in later 3.2 releases (3.2.8, not 3.2.2).
    Bind(wxEVT_TEXT_PASTE, &AnswerValidator::OnPaste, this);
}

void AnswerValidator::OnKeyDown(wxKeyEvent& event) {
    const wxUint32 typed = CharacterTypedByKeyOnGtk(event);
    if (typed != 0 && !IsValidChar(wxUniChar(typed))) {
        if (!IsSilent()) {
            wxBell();
        }
        return;
    }
    event.Skip();
}

// Later 3.2 releases of wxTextValidator drop the characters outside its include
// list from a paste, writing the rest themselves, and leave the paste to the
// control only when nothing would be dropped. Here the control pastes in the
// same case, and the whole text is written where the toolkit would cut it.
void AnswerValidator::OnPaste(wxClipboardTextEvent& event) {
    wxTextEntry* const entry = GetTextEntry();
    const wxString text = entry ? ClipboardText() : wxString();
    for (const wxUniChar c : text) {
        if (!IsValidChar(c)) {
            MakeRoomForPasteOnWindows(*GetWindow(), *entry, text);
            entry->WriteText(text);
            return;
        }
    }
    event.Skip();
}
