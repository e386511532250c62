/*
 * Decodes the PNGs in kIconImages from memory into one icon bundle, registering the decoder first.
 */
#include "gtk/built_in_icons.h"

#include <wx/icon.h>

#ifdef __WXGTK__
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>

#include "icon_images.h"
#endif

wxIconBundle BuiltInIconsOnGtk() {
#ifdef __WXGTK__
    // Looked up first so repeated calls add no second handler; wxImage owns and deletes it.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxIconBundle icons;
    for (const IconImage& image : kIconImages) {
        // Reads the array in place; decoding finishes before the stream goes.
        wxMemoryInputStream png(image.png, image.length);
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(wxImage(png, wxBITMAP_TYPE_PNG)));
        icons.AddIcon(icon);
    }
    return icons;
#else
    return wxIconBundle();
#endif
}
