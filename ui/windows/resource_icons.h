#pragma once

#include <wx/iconbndl.h>

/// The icon group "aaaa" of the program's own executable on Windows;
/// elsewhere an empty bundle.
wxIconBundle ResourceIconsOnWindows();
