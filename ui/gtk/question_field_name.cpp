#include "gtk/question_field_name.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gtk/atk_texts.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace {

// At its first idle time the toolkit makes each static text the mnemonic
// label of the control after it, and GTK's accessibility turns that into a
// labelled-by relation. Orca 48 keeps what it has read through such a
// relation for up to a minute, whatever the label says in the meantime, so
// after Next it named the field by an earlier question. A field that is
// named by itself is read afresh at each focus. Undone at once, before
// anything can read the relation: GTK keeps a relation once it has made it.
void ForgetMnemonicWidget(GtkLabel* label, GParamSpec*, gpointer) {
    if (gtk_label_get_mnemonic_widget(label) != nullptr) {
        gtk_label_set_mnemonic_widget(label, nullptr);
    }
}

}  // namespace
#endif

void LeaveFieldUnlabelled(wxStaticText* question) {
#ifdef __WXGTK__
    g_signal_connect(question->GetHandle(), "notify::mnemonic-widget",
                     G_CALLBACK(ForgetMnemonicWidget), nullptr);
#else
    (void)question;
#endif
}

void NameFieldByQuestion(wxTextCtrl* field, const wxString& question) {
    SetAtkNameOnGtk(field, question);
}
