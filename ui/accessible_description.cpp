#include "accessible_description.h"

#include <wx/string.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void SetAccessibleDescription(wxWindow* control, const wxString& description) {
#ifdef __WXGTK__
    // The connect widget is the one that takes the focus: the tree view inside
    // a list box's scrolled window, the button itself for a button.
    AtkObject* accessible = gtk_widget_get_accessible(control->GetConnectWidget());
    atk_object_set_description(accessible, description.utf8_str());
#else
    // Not yet on other ports. On Windows a wxAccessible of the program's own
    // (wxUSE_ACCESSIBILITY) could answer for the description alone and leave
    // the rest to the native control; it wants trying with a screen reader.
    (void)control;
    (void)description;
#endif
}
