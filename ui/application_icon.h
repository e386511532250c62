#pragma once

#include <wx/iconbndl.h>

/// The application icon "aaaa": on Windows from the executable's resources,
/// on GTK from the images built into the program.
wxIconBundle ApplicationIcons();
