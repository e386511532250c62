#include "gtk/field_height.h"

#include <wx/textctrl.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

// wxGTK 3.2 takes a field's best height as GTK's preferred height plus where
// GTK would place the text in the field's current allocation, which is far
// above the top while the field is still 1 px tall. Under a window manager the
// layout that follows the window's decorations runs at that moment, and the
// field is squashed to 19 px with its digits cut off; elsewhere it comes out a
// few pixels short of its text. GTK's preferred height depends on the font and
// the style alone, so the field gets that as its minimum height instead.
#ifdef __WXGTK__
namespace {

int PreferredHeight(GtkWidget* entry) {
    // The size request the toolkit keeps on the widget would stand in for the
    // answer, so it is lifted while GTK is asked.
    int requestedWidth = 0;
    int requestedHeight = 0;
    gtk_widget_get_size_request(entry, &requestedWidth, &requestedHeight);
    gtk_widget_set_size_request(entry, -1, -1);
    int minimumHeight = 0;
    int naturalHeight = 0;
    gtk_widget_get_preferred_height(entry, &minimumHeight, &naturalHeight);
    gtk_widget_set_size_request(entry, requestedWidth, requestedHeight);
    return naturalHeight;
}

// The height of the text as the entry lays it out, in pixels.
int TextHeight(GtkWidget* entry) {
    int height = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(entry)), nullptr, &height);
    return height;
}

void FitHeightToEntry(wxTextCtrl* field, GtkWidget* entry) {
    const int height = PreferredHeight(entry);
    if (field->GetMinSize().y != height) {
        field->SetMinSize(wxSize(wxDefaultCoord, height));
        field->GetParent()->Layout();
    }
}

// GTK applies a font set on a widget only when it next lays the window out,
// and says so with "style-updated"; until then it answers for the old font.
// A change of the desktop's text scale reaches the entry's text only after
// "style-updated". With the desktop's animations on, the theme's transition
// emits it again while the text grows; with them off, nothing would, and the
// field would keep its old height. So the field is measured again once GTK
// is done with the signal. Only if the text's height changed by then: each
// measurement queues a layout of the window, and a transition emits
// "style-updated" on every frame it draws.
extern "C" void OnFieldStyleUpdated(GtkWidget* entry, gpointer data) {
    auto* field = static_cast<wxTextCtrl*>(data);
    FitHeightToEntry(field, entry);
    const int textHeight = TextHeight(entry);
    // Dropped with the field's other pending events if it goes first.
    field->CallAfter([field, entry, textHeight] {
        if (TextHeight(entry) != textHeight) {
            FitHeightToEntry(field, entry);
        }
    });
}

}  // namespace
#endif

void FitFieldHeightToFont(wxTextCtrl* field) {
#ifdef __WXGTK__
    auto* entry = static_cast<GtkWidget*>(field->GetHandle());
    field->SetMinSize(wxSize(wxDefaultCoord, PreferredHeight(entry)));
    const gulong handler =
        g_signal_connect_after(entry, "style-updated", G_CALLBACK(OnFieldStyleUpdated), field);
    field->Bind(wxEVT_DESTROY, [entry, handler](wxWindowDestroyEvent& event) {
        g_signal_handler_disconnect(entry, handler);
        event.Skip();
    });
#else
    (void)field;
#endif
}
