/*
 * Keeps a model of what the quiz window should show, for comparison with what it does show. Each
 * action on ExpectedScreen changes m_screen alone, and the asking flag steers the flow: judging
 * clears it and PressNext sets it again. Edits to the answer follow the limits of the platform's
 * text field, counted in UTF-16 units on Windows and in UTF-8 bytes elsewhere. The free functions
 * classify and measure text, and print it for failure messages.
 */
#include "expected_screen.h"

#include <algorithm>
#include <sstream>

#include "base_digits.h"
#include "text_field_limits.h"
#include "wx_forms_frame.h"

namespace {

// The judgement as the window promises it: letters in either case, all else exact.
bool JudgedRight(const wxString& answer, const std::string& expected) {
    // The ASCII test comes first because upper-casing can turn a foreign letter into a plain one,
    // as U+017F into S. Only the answer is raised, so expected must already be in capitals.
    return IsAscii(answer) && answer.Upper() == wxString(expected);
}

}  // namespace

bool ReadsAsText(const wxString& answer) {
#ifdef __WXMSW__
    // The Windows edit control can hold half of a surrogate pair (under Wine
    // BackSpace deletes one UTF-16 unit, and a paste cut at the text limit
    // may end in one); a text with one does not convert to a narrow string.
    const std::wstring units = answer.ToStdWstring();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const bool high = units[i] >= 0xD800 && units[i] <= 0xDBFF;
        const bool low = units[i] >= 0xDC00 && units[i] <= 0xDFFF;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // Steps over the low half of a complete pair; otherwise the next round would take it
            // for a lone one and reject the text.
            ++i;
        } else if (high || low) {
            return false;
        }
    }
#endif
    return !answer.empty();
}

bool IsAscii(const wxString& text) {
    return std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c.GetValue() < 0x80; });
}

std::size_t Utf8Bytes(wxUniChar c) {
    const wxUint32 value = c.GetValue();
    // For example U+00E9 takes 2 bytes, U+20AC 3 and U+1F600 4.
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

std::size_t Utf8Bytes(const wxString& text) {
    std::size_t bytes = 0;
    for (const wxUniChar c : text) {
        bytes += Utf8Bytes(c);
    }
    return bytes;
}

bool Admitted(char32_t c, int base) {
    // The digit must be below the base: f counts as 15, so base 16 admits it and base 15 does not.
    return DigitValue(c, SmallLetters::kAllowed) < base;
}

std::string Shown(const wxString& text) {
    constexpr std::size_t kShownChars = 24;
    std::ostringstream out;
    out << '"';
    for (std::size_t i = 0; i < std::min(text.length(), kShownChars); ++i) {
        const wxUniChar c = text[i];
        if (c.GetValue() >= 0x20 && c.GetValue() < 0x7F) {
            out << static_cast<char>(c.GetValue());
        } else {
            // Switches back to decimal at once, or the length at the end would print in
            // hexadecimal.
            out << "\\u{" << std::hex << c.GetValue() << std::dec << '}';
        }
    }
    out << (text.length() > kShownChars ? "\"..." : "\"") << " (" << text.length() << " chars)";
    return out.str();
}

bool Screen::AnyChecked() const {
    return std::find(checked.begin(), checked.end(), true) != checked.end();
}

std::ostream& operator<<(std::ostream& out, const Screen& screen) {
    out << "checked {";
    for (unsigned i = 0; i < kCategoryCount; ++i) {
        out << (screen.checked[i] ? " " + std::to_string(i) : "");
    }
    return out << " }, " << (screen.asking ? "asking" : "judged") << ", answer "
               << Shown(screen.answer) << ", verdict \"" << screen.verdict << "\", question \""
               << screen.question << '"';
}

void ExpectedScreen::ToggleCategory(unsigned index) {
    m_screen.checked[index] = !m_screen.checked[index];
}

void ExpectedScreen::CheckAll() {
    m_screen.checked.fill(true);
}

void ExpectedScreen::CheckDefaults() {
    // Cleared first, so the defaults replace the present choice and are not added to it.
    m_screen.checked.fill(false);
    for (const unsigned index : numerant::kDefaultCategories) {
        m_screen.checked[index] = true;
    }
}

void ExpectedScreen::CheckNone() {
    m_screen.checked.fill(false);
}

void ExpectedScreen::PressEnter(const std::string& expectedAnswer) {
    // Once judged, a second Enter changes nothing until PressNext asks again.
    if (m_screen.asking && ReadsAsText(m_screen.answer)) {
        Judge(expectedAnswer);
    }
}

bool ExpectedScreen::PressNext() {
    // With nothing checked the whole screen stays as it was, verdict included.
    if (!m_screen.AnyChecked()) {
        return false;
    }
    m_screen.asking = true;
    m_screen.answer.clear();
    m_screen.verdict.clear();
    return true;
}

void ExpectedScreen::Judge(const std::string& expectedAnswer) {
    m_screen.asking = false;
    // The wording comes from the window's own function; the model decides only between right and
    // wrong.
    m_screen.verdict =
        GUIFrame::Verdict(JudgedRight(m_screen.answer, expectedAnswer), expectedAnswer);
}

void ExpectedScreen::Replace(Selection selection, const wxString& text) {
    wxString& answer = m_screen.answer;
    // Erased before the room is measured, since the replaced text frees its space. An empty
    // selection erases nothing.
    answer.erase(selection.first, selection.second - selection.first);
#ifdef __WXMSW__
    // The edit control takes, in UTF-16 units as the string counts them, what
    // fits under its text limit and drops the rest.
    const std::size_t room = m_fieldLimit > answer.length() ? m_fieldLimit - answer.length() : 0;
    // With a limit of 10 and 7 units left after the erasure, 3 units go in. At or over the limit
    // the room is zero and nothing does.
    answer.insert(selection.first, text.Left(room));
#else
    // The difference is unsigned, so it relies on the answer holding no more than kMostBytes.
    std::size_t room = text_field_limits::kMostBytes - Utf8Bytes(answer);
    std::size_t fits = 0;
    for (; fits < text.length(); ++fits) {
        const std::size_t bytes = Utf8Bytes(text[fits]);
        // Stops at the first character that does not fit whole, even if a later one would: with 2
        // bytes of room, a, U+20AC, b puts in only the a.
        if (bytes > room) {
            break;
        }
        room -= bytes;
    }
    answer.insert(selection.first, text.Left(fits));
#endif
}

void ExpectedScreen::Erase(std::size_t from, std::size_t to) {
    // Removes the half-open range, so the character at to stays; from must not exceed to.
    m_screen.answer.erase(from, to - from);
}
