#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>

#include <wx/string.h>

#include "conversion_categories.h"

constexpr unsigned kCategoryCount = numerant::kConversionCategories.size();

/// The answer field's selection, or the cursor as an empty one.
using Selection = std::pair<std::size_t, std::size_t>;

bool IsAscii(const wxString& text);

/// Whether the window's narrow reading of the answer holds anything, which
/// is when Enter is enabled.
bool ReadsAsText(const wxString& answer);

/// The bytes of a character or a text in UTF-8, as GTK's entry counts them.
std::size_t Utf8Bytes(wxUniChar c);
std::size_t Utf8Bytes(const wxString& text);

/// Whether the answer field admits the character for `base`: a digit or a
/// letter of either case.
bool Admitted(char32_t c, int base);

/// A text for a failure message: its start, escaped, and its length.
std::string Shown(const wxString& text);

/// What the window shows of the quiz, as observed or as expected.
struct Screen {
    std::array<bool, kCategoryCount> checked{};
    bool asking = true;
    wxString answer;
    wxString verdict;
    wxString question;

    bool AnyChecked() const;

    friend bool operator==(const Screen& a, const Screen& b) {
        return a.checked == b.checked && a.asking == b.asking && a.answer == b.answer &&
               a.verdict == b.verdict && a.question == b.question;
    }

    friend std::ostream& operator<<(std::ostream& out, const Screen& screen);
};

/// What the window should show after each action, worked out from the
/// action alone, as the window promises to behave.
class ExpectedScreen {
public:
    const Screen& Now() const { return m_screen; }

    /// Starts from what the window shows.
    void Reset(const Screen& shown) { m_screen = shown; }

    void ToggleCategory(unsigned index);
    void CheckAll();
    void CheckDefaults();
    void CheckNone();

    /// The Enter button judges a non-empty answer to the question asked.
    void PressEnter(const std::string& expectedAnswer);

    /// The Next button asks a new question if any category is checked;
    /// true if it does. The question itself is random and taken as shown.
    bool PressNext();

    /// The verdict on the answer: letters in either case, all else exact.
    void Judge(const std::string& expectedAnswer);

    /// Typed or pasted text replaces the selection or goes in at the cursor,
    /// as much of it as the toolkit's entry holds: 64 KiB of UTF-8 on GTK,
    /// up to the edit control's text limit on Windows.
    void Replace(Selection selection, const wxString& text);

    void Erase(std::size_t from, std::size_t to);

    /// Takes the answer or the question as the window shows it, where the
    /// toolkit or chance decides it.
    void TakeAnswer(const wxString& shown) { m_screen.answer = shown; }
    void TakeQuestion(const wxString& shown) { m_screen.question = shown; }

#ifdef __WXMSW__
    /// The answer field's text limit in UTF-16 units, taken before each
    /// insertion: the toolkit raises it whenever the text reaches it.
    void TakeFieldLimit(std::size_t units) { m_fieldLimit = units; }
    std::size_t FieldLimit() const { return m_fieldLimit; }
#endif

private:
    Screen m_screen;
#ifdef __WXMSW__
    std::size_t m_fieldLimit = 0;
#endif
};
