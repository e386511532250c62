#include "gtk/atk_texts.h"

#include <wx/string.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>

namespace {

// The connect widget is the one that takes the focus: the tree view inside
// a list box's scrolled window, the button itself for a button.
AtkObject* AccessibleOf(wxWindow* control) {
    return gtk_widget_get_accessible(control->GetConnectWidget());
}

}  // namespace
#endif

void SetAtkNameOnGtk(wxWindow* control, const wxString& name) {
#ifdef __WXGTK__
    atk_object_set_name(AccessibleOf(control), name.utf8_str());
#else
    (void)control;
    (void)name;
#endif
}

void SetAtkDescriptionOnGtk(wxWindow* control, const wxString& description) {
#ifdef __WXGTK__
    atk_object_set_description(AccessibleOf(control), description.utf8_str());
#else
    (void)control;
    (void)description;
#endif
}
