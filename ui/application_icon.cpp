#include "application_icon.h"

#include "gtk/built_in_icons.h"
#include "windows/resource_icons.h"

// Windows keeps the icon in the executable and GTK in the program's images;
// each port's call gives nothing on the other.
wxIconBundle ApplicationIcons() {
    const wxIconBundle resources = ResourceIconsOnWindows();
    return resources.IsEmpty() ? BuiltInIconsOnGtk() : resources;
}
