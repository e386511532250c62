#include "answer_validator.h"

#include <cstddef>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/event.h>
#include <wx/textentry.h>
#include <wx/utils.h>
#include <wx/window.h>

#ifdef __WXMSW__
#include <wx/msw/wrapwin.h>
#endif

namespace {

#ifdef __WXGTK__
// The character that a key types by itself, from its GTK key value (an X
// keysym): Latin-1 values stand for themselves and Unicode values carry the
// code point under 0x01000000; the other values below the dead and function
// keys are characters of older encodings, none of them a digit of any base.
// Keys that type nothing by themselves give 0.
wxUint32 TypedCharacter(wxUint32 keysym) {
    if (keysym < 0x100) {
        return keysym;
    }
    if ((keysym & 0xFF000000u) == 0x01000000u) {
        return keysym & 0x00FFFFFFu;
    }
    return keysym < 0xFE00 ? 0xFFFD : 0;
}

bool IsPrintable(wxUint32 c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}
#endif

// The text on the clipboard, or nothing if it holds none.
wxString ClipboardText() {
    wxClipboardLocker lock;
    wxTextDataObject data;
    if (!lock || !wxTheClipboard->GetData(data)) {
        return wxString();
    }
    return data.GetText();
}

#ifdef __WXMSW__
// A full edit control cuts an insertion and then tells the toolkit, which
// raises the limit, undoes the cut insertion and writes it again. Wine tells
// before it inserts anything, so that undo took back the user's previous edit
// instead. With room made first there is nothing to tell.
void MakeRoomFor(wxWindow& field, wxTextEntry& entry, const wxString& text) {
    const auto limit = static_cast<std::size_t>(
        ::SendMessageW(static_cast<HWND>(field.GetHWND()), EM_GETLIMITTEXT, 0, 0));
    const std::size_t needed = static_cast<std::size_t>(entry.GetLastPosition()) + text.length();
    if (needed > limit) {
        entry.SetMaxLength(static_cast<unsigned long>(needed));
    }
}
#endif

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
#ifdef __WXGTK__
    Bind(wxEVT_KEY_DOWN, &AnswerValidator::OnKeyDown, this);
#endif
    // Bound handlers come before the class's table, and so before the paste
    // filter that wxTextValidator has in later 3.2 releases (3.2.8, not 3.2.2).
    Bind(wxEVT_TEXT_PASTE, &AnswerValidator::OnPaste, this);
}

void AnswerValidator::OnKeyDown(wxKeyEvent& event) {
#ifdef __WXGTK__
    const wxUint32 typed = TypedCharacter(event.GetRawKeyCode());
    if (!event.HasModifiers() && IsPrintable(typed) && !IsValidChar(wxUniChar(typed))) {
        if (!IsSilent()) {
            wxBell();
        }
        return;
    }
#endif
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
#ifdef __WXMSW__
            MakeRoomFor(*GetWindow(), *entry, text);
#endif
            entry->WriteText(text);
            return;
        }
    }
    event.Skip();
}
