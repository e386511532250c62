#include "answer_validator.h"

#include <wx/event.h>
#include <wx/utils.h>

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

}  // namespace

AnswerValidator::AnswerValidator(wxString* value)
    : wxTextValidator(wxFILTER_INCLUDE_CHAR_LIST, value) {
    BindKeys();
}

AnswerValidator::AnswerValidator(const AnswerValidator& other) : wxTextValidator(other) {
    BindKeys();
}

wxObject* AnswerValidator::Clone() const {
    return new AnswerValidator(*this);
}

void AnswerValidator::BindKeys() {
#ifdef __WXGTK__
    Bind(wxEVT_KEY_DOWN, &AnswerValidator::OnKeyDown, this);
#endif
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
