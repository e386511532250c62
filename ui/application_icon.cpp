#include "application_icon.h"

#include "gtk/built_in_icons.h"
#include "windows/resource_icons.h"

// Each port keeps the icon in one place and the other port's gives nothing.
wxIconBundle ApplicationIcons() {
    const wxIconBundle resources = ResourceIconsOnWindows();
    return resources.IsEmpty() ? BuiltInIconsOnGtk() : resources;
}
