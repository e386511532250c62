#include "accessible_description.h"

#include "gtk/atk_texts.h"
#include "windows/msaa_texts.h"

// Each port's screen readers take the texts from its own accessibility
// interface; the other port's call does nothing.
void SetAccessibleName(wxWindow* control, const wxString& name) {
    SetAtkNameOnGtk(control, name);
    SetMsaaNameOnWindows(control, name);
}

void SetAccessibleDescription(wxWindow* control, const wxString& description) {
    SetAtkDescriptionOnGtk(control, description);
    SetMsaaDescriptionOnWindows(control, description);
}
