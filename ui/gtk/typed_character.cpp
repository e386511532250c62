#include "gtk/typed_character.h"

#include <wx/event.h>

#ifdef __WXGTK__
namespace {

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

}  // namespace
#endif

wxUint32 CharacterTypedByKeyOnGtk(const wxKeyEvent& event) {
#ifdef __WXGTK__
    const wxUint32 typed = TypedCharacter(event.GetRawKeyCode());
    return !event.HasModifiers() && IsPrintable(typed) ? typed : 0;
#else
    (void)event;
    return 0;
#endif
}
