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
    // wxAccessible, the portable way, is built only where wxUSE_ACCESSIBILITY
    // is on, which the toolkit's default build on Windows leaves off.
    (void)control;
    (void)description;
#endif
}
