#include "windows/msaa_texts.h"

#include <wx/string.h>
#include <wx/window.h>

// The toolkit has accessible objects of its own in its Windows port alone,
// and there only when it is built with them.
#if defined(__WXMSW__) && wxUSE_ACCESSIBILITY
#include <wx/access.h>

#include <optional>

namespace {

// Answers a screen reader for the control's own name and description alone,
// and each only once it is given. The role and state, and the entries of a
// list with their names and states, stay the native control's: the toolkit
// asks the system's own accessible object for whatever this one leaves
// unanswered. One object per control carries both texts, as a window has
// only one.
class SpokenControl : public wxAccessible {
public:
    explicit SpokenControl(wxWindow* control) : wxAccessible(control) {}

    // The window owns its accessible object and deletes it with itself.
    static SpokenControl* Of(wxWindow* control) {
        auto* spoken = dynamic_cast<SpokenControl*>(control->GetAccessible());
        if (spoken == nullptr) {
            spoken = new SpokenControl(control);
            control->SetAccessible(spoken);
        }
        return spoken;
    }

    void SetName(const wxString& name) { m_name = name; }
    void SetDescription(const wxString& description) { m_description = description; }

    wxAccStatus GetName(int childId, wxString* name) override {
        return Answer(childId, m_name, name);
    }

    wxAccStatus GetDescription(int childId, wxString* description) override {
        return Answer(childId, m_description, description);
    }

private:
    static wxAccStatus Answer(int childId, const std::optional<wxString>& own, wxString* text) {
        if (childId != wxACC_SELF || !own) {
            return wxACC_NOT_IMPLEMENTED;
        }
        *text = *own;
        return wxACC_OK;
    }

    std::optional<wxString> m_name;
    std::optional<wxString> m_description;
};

}  // namespace
#endif

void SetMsaaNameOnWindows(wxWindow* control, const wxString& name) {
#if defined(__WXMSW__) && wxUSE_ACCESSIBILITY
    SpokenControl::Of(control)->SetName(name);
#else
    (void)control;
    (void)name;
#endif
}

void SetMsaaDescriptionOnWindows(wxWindow* control, const wxString& description) {
#if defined(__WXMSW__) && wxUSE_ACCESSIBILITY
    SpokenControl::Of(control)->SetDescription(description);
#else
    (void)control;
    (void)description;
#endif
}
