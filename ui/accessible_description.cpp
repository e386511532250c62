#include "accessible_description.h"

#include <wx/string.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#if wxUSE_ACCESSIBILITY
#include <wx/access.h>

namespace {

// Answers a screen reader for the control's own description alone. Its name,
// role and state, and the entries of a list, stay the native control's: the
// toolkit asks the system's own accessible object for whatever this one
// leaves unanswered.
class DescribedControl : public wxAccessible {
public:
    explicit DescribedControl(wxWindow* control) : wxAccessible(control) {}

    void SetDescription(const wxString& description) { m_description = description; }

    wxAccStatus GetDescription(int childId, wxString* description) override {
        if (childId != wxACC_SELF) {
            return wxACC_NOT_IMPLEMENTED;
        }
        *description = m_description;
        return wxACC_OK;
    }

private:
    wxString m_description;
};

}  // namespace
#endif

void SetAccessibleDescription(wxWindow* control, const wxString& description) {
#if defined(__WXGTK__)
    // The connect widget is the one that takes the focus: the tree view inside
    // a list box's scrolled window, the button itself for a button.
    AtkObject* accessible = gtk_widget_get_accessible(control->GetConnectWidget());
    atk_object_set_description(accessible, description.utf8_str());
#elif wxUSE_ACCESSIBILITY
    // The window owns its accessible object and deletes it with itself.
    auto* described = dynamic_cast<DescribedControl*>(control->GetAccessible());
    if (described == nullptr) {
        described = new DescribedControl(control);
        control->SetAccessible(described);
    }
    described->SetDescription(description);
#else
    (void)control;
    (void)description;
#endif
}
