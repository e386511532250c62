#pragma once

#include <wx/iconbndl.h>

/// The icon images built into the program, decoded, on GTK, whose
/// executables carry no icons; elsewhere an empty bundle.
wxIconBundle BuiltInIconsOnGtk();
