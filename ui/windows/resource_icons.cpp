#include "windows/resource_icons.h"

#include <wx/icon.h>

wxIconBundle ResourceIconsOnWindows() {
#ifdef __WXMSW__
    // The whole group, so that the title bar, the task bar and Alt+Tab each
    // take the size they draw instead of scaling one default-sized icon. No
    // module means the program's own executable.
    return wxIconBundle("aaaa", nullptr);
#else
    return wxIconBundle();
#endif
}
