#pragma once

#include <wx/types.h>

class wxKeyEvent;

/// The printable character that a key going down types by itself on GTK,
/// with no modifier held, so that a filter can refuse it before the entry
/// acts on it; 0 for any other key. Elsewhere always 0: there the control
/// acts on a typed character only once the character event has passed.
wxUint32 CharacterTypedByKeyOnGtk(const wxKeyEvent& event);
