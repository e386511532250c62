#include "gtk/program_name.h"

#ifdef __WXGTK__
#include <glib.h>
#endif

void NameProgramOnGtk(const char* applicationId) {
#ifdef __WXGTK__
    // The desktop matches the window to its desktop entry, and so to the
    // entry's icon, by this name: the X window class and the Wayland app id.
    // The window carries its own icon images, so no default icon name is set,
    // which would load the icon theme only to be overridden.
    g_set_prgname(applicationId);
#else
    (void)applicationId;
#endif
}
