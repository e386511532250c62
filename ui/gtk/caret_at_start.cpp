#include "gtk/caret_at_start.h"

#include <wx/event.h>
#include <wx/textctrl.h>

void KeepCaretStillForNextQuestion(wxTextCtrl* field) {
#ifdef __WXGTK__
    // GTK tells a screen reader of a caret moved by emptying the field
    // before the field's focus, which the field takes at once: Orca 43,
    // reading the field as focused by then, takes that move for the focus
    // arriving unannounced and says nothing of the next question. Moved
    // while the field has no focus, after a verdict or when the user goes to
    // Next without answering, the caret has nowhere to go when it is emptied.
    field->Bind(wxEVT_KILL_FOCUS, [field](wxFocusEvent& event) {
        event.Skip();
        field->SetInsertionPoint(0);
    });
#else
    (void)field;
#endif
}
