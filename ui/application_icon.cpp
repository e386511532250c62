#include "application_icon.h"

#include <wx/icon.h>

#ifdef __WXMSW__

wxIconBundle ApplicationIcons() {
    // The whole group, so that the title bar, the task bar and Alt+Tab each
    // take the size they draw instead of scaling one default-sized icon. No
    // module means the program's own executable.
    return wxIconBundle("aaaa", nullptr);
}

#else

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "icon_images.h"

wxIconBundle ApplicationIcons() {
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxIconBundle icons;
    for (const IconImage& image : kIconImages) {
        wxMemoryInputStream png(image.png, image.length);
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(wxImage(png, wxBITMAP_TYPE_PNG)));
        icons.AddIcon(icon);
    }
    return icons;
}

#endif
