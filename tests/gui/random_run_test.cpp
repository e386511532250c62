// Drives the real window with a long seeded run of random real input and
// checks, after every action, that the window shows what the action should
// have caused and that the quiz's state table still holds.
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <wx/clipbrd.h>

#include <gtk/gtk.h>

#include "quiz_window.h"
#include "x11_input.h"

namespace {

using numerant::BasePair;

constexpr unsigned kCategoryCount = numerant::kConversionCategories.size();
constexpr unsigned kDefaultCategories[] = {10, 14};
constexpr std::uint64_t kDefaultSeed = 20261215;
constexpr unsigned long kDefaultActions = 5000;
constexpr std::size_t kLongestPasteBytes = 100000;

unsigned long long EnvNumber(const char* name, unsigned long long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

// `text` as the canonical digits of a number in `base` (capitals, no sign, no
// leading zero), or nothing if it is not written that way.
std::optional<int> ParseCanonical(const std::string& text, int base) {
    if (text.empty() || text.size() > 8 || (text[0] == '0' && text.size() > 1)) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                                 : base;
        if (digit >= base) {
            return std::nullopt;
        }
        value = value * base + digit;
    }
    return value;
}

bool IsAscii(const wxString& text) {
    return std::all_of(text.begin(), text.end(), [](wxUniChar c) { return c.GetValue() < 0x80; });
}

// The judgement as the window promises it: letters in either case, all else exact.
bool JudgedRight(const wxString& answer, const std::string& expected) {
    return IsAscii(answer) && answer.Upper() == wxString(expected);
}

// A digit or letter the answer field admits for `base`.
bool Admitted(char32_t c, int base) {
    const int digit = c >= '0' && c <= '9'   ? int(c - '0')
                      : c >= 'A' && c <= 'Z' ? int(c - 'A' + 10)
                      : c >= 'a' && c <= 'z' ? int(c - 'a' + 10)
                                             : base;
    return digit < base;
}

// GTK keeps an entry's text in at most 64 KiB of UTF-8 with its terminator,
// and cuts what does not fit from an insertion at a character's boundary.
constexpr std::size_t kEntryBytes = 0xFFFF - 1;

std::size_t Utf8Bytes(wxUniChar c) {
    const wxUint32 value = c.GetValue();
    return value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
}

std::size_t Utf8Bytes(const wxString& text) {
    std::size_t bytes = 0;
    for (const wxUniChar c : text) {
        bytes += Utf8Bytes(c);
    }
    return bytes;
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
            out << "\\u{" << std::hex << c.GetValue() << std::dec << '}';
        }
    }
    out << (text.length() > kShownChars ? "\"..." : "\"") << " (" << text.length() << " chars)";
    return out.str();
}

// What the window shows of the quiz, as observed or as expected.
struct Screen {
    std::array<bool, kCategoryCount> checked{};
    bool asking = true;
    wxString answer;
    wxString verdict;
    wxString question;

    bool AnyChecked() const {
        return std::find(checked.begin(), checked.end(), true) != checked.end();
    }

    friend bool operator==(const Screen& a, const Screen& b) {
        return a.checked == b.checked && a.asking == b.asking && a.answer == b.answer &&
               a.verdict == b.verdict && a.question == b.question;
    }

    friend std::ostream& operator<<(std::ostream& out, const Screen& screen) {
        out << "checked {";
        for (unsigned i = 0; i < kCategoryCount; ++i) {
            out << (screen.checked[i] ? " " + std::to_string(i) : "");
        }
        return out << " }, " << (screen.asking ? "asking" : "judged") << ", answer "
                   << Shown(screen.answer) << ", verdict \"" << screen.verdict << "\", question \""
                   << screen.question << '"';
    }
};

enum class Action {
    Toggle,
    All,
    Default,
    None,
    Enter,
    Next,
    Character,
    Digit,
    Foreign,
    Key,
    Paste,
    RightAnswer
};

class RandomRunTest : public WindowTest {
protected:
    void SetUp() override {
        // GTK scrolls the check list for 200 ms to bring an entry into view; a
        // user may turn animations off, and the run does, before the window
        // exists, so that a scrolled entry stands still at once.
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
        WindowTest::SetUp();
        m_window->m_questionLabel->Bind(wxEVT_RIGHT_UP, [this](wxMouseEvent& event) {
            ++m_marks;
            event.Skip();
        });
        m_expected = Observe();
    }

    Screen Observe() const {
        Screen screen;
        for (unsigned i = 0; i < kCategoryCount; ++i) {
            screen.checked[i] = m_window->m_categoryList->IsChecked(i);
        }
        screen.asking = m_window->m_answerText->IsEnabled();
        screen.answer = m_window->m_answerText->GetValue();
        screen.verdict = m_window->m_resultLabel->GetLabel();
        screen.question = m_window->m_questionLabel->GetLabel();
        return screen;
    }

    // One draw of the run's own generator per value, whatever the range, so
    // that the actions of a seed stay the same although the window's questions
    // come from its own entropy. The bias of the modulo is below 2^-50.
    template <typename Int>
    Int Draw(Int lo, Int hi) {
        return static_cast<Int>(lo + m_random() % (static_cast<std::uint64_t>(hi - lo) + 1));
    }

    void Log(const std::string& action) { m_log.push_back(action); }

    // One action chosen at random, performed, and its effect put into m_expected.
    void Act() {
        Action action = DrawAction();
        // Keys typed into the check list start the toolkit's own type-ahead
        // search, which is no part of the quiz; a user types into the field.
        while (TypesKeys(action) && !m_expected.asking &&
               wxWindow::FindFocus() == m_window->m_categoryList) {
            action = DrawAction();
        }
        switch (action) {
            case Action::Toggle:
                return Toggle(Draw(0u, kCategoryCount - 1));
            case Action::All:
                return ClickButton(m_window->m_allButton, "All");
            case Action::Default:
                return ClickButton(m_window->m_defaultButton, "Default");
            case Action::None:
                return ClickButton(m_window->m_noneButton, "None");
            case Action::Enter:
                return ClickButton(m_window->m_enterButton, "Enter");
            case Action::Next:
                return ClickButton(m_window->m_nextButton, "Next");
            case Action::Character:
                return TypeCharacter(Draw<char32_t>(0x20, 0x7E));
            case Action::Digit:
                return TypeCharacter(DrawDigit());
            case Action::Foreign:
                return TypeCharacter(DrawForeign());
            case Action::Key:
                return PressKey();
            case Action::Paste:
                return Paste(DrawPaste());
            case Action::RightAnswer:
                return TypeRightAnswer();
        }
    }

    Action DrawAction() {
        static constexpr std::array<std::pair<Action, int>, 12> weights{{
            {Action::Toggle, 4},
            {Action::All, 1},
            {Action::Default, 1},
            {Action::None, 1},
            {Action::Enter, 2},
            {Action::Next, 3},
            {Action::Character, 4},
            {Action::Digit, 4},
            {Action::Foreign, 2},
            {Action::Key, 4},
            {Action::Paste, 2},
            {Action::RightAnswer, 1},
        }};
        int ticket = Draw(0, 28);
        for (const auto& [action, weight] : weights) {
            if (ticket < weight) {
                return action;
            }
            ticket -= weight;
        }
        return Action::Toggle;
    }

    static bool TypesKeys(Action action) { return action >= Action::Character; }

    void Toggle(unsigned index) {
        Log("toggle " + std::to_string(index) + " " + numerant::kConversionCategories[index].label);
        wxCheckListBox* list = m_window->m_categoryList;
        const int row = RowInView(list, static_cast<int>(index), std::chrono::milliseconds(30));
        ASSERT_GE(row, 0) << "entry " << index << " did not scroll into view";
        const wxPoint point = list->ClientToScreen(wxPoint(kCheckBoxX, row));
        m_xinput.Click(point.x, point.y);
        m_expected.checked[index] = !m_expected.checked[index];
    }

    void ClickCentre(wxWindow* control, unsigned button = 1) {
        const wxRect rect = control->GetScreenRect();
        m_xinput.Click(rect.x + rect.width / 2, rect.y + rect.height / 2, button);
    }

    static constexpr unsigned kRightButton = 3;

    void ClickButton(wxButton* button, const char* name) {
        Log(std::string("click ") + name);
        ClickCentre(button);
        Activated(button);
    }

    // The effect of a button that a click or a key activates; a disabled
    // button does nothing.
    void Activated(wxButton* button) {
        auto& checked = m_expected.checked;
        if (button == m_window->m_allButton) {
            checked.fill(true);
        } else if (button == m_window->m_defaultButton) {
            checked.fill(false);
            for (const unsigned index : kDefaultCategories) {
                checked[index] = true;
            }
        } else if (button == m_window->m_noneButton) {
            checked.fill(false);
        } else if (button == m_window->m_enterButton) {
            if (m_expected.asking && !m_expected.answer.empty()) {
                Judge();
            }
        } else if (button == m_window->m_nextButton && m_expected.AnyChecked()) {
            m_expected.asking = true;
            m_expected.answer.clear();
            m_expected.verdict.clear();
            m_drawnFrom = m_window->m_generator.m_pool;
            m_newQuestion = true;
        }
    }

    void Judge() {
        const std::string& expected = m_window->m_generator.m_expectedAnswer;
        m_expected.asking = false;
        m_expected.verdict =
            JudgedRight(m_expected.answer, expected) ? "Correct!" : "No, it's " + expected;
    }

    char32_t DrawDigit() {
        const int base = std::max(2, m_window->m_generator.m_toBase);
        const int value = Draw(0, base - 1);
        const char32_t small = Draw(0, 1) == 1;
        return value < 10 ? U'0' + value : (small ? U'a' : U'A') + value - 10;
    }

    // A character beyond ASCII: Latin-1, the rest of the basic plane, or beyond.
    char32_t DrawForeign() {
        switch (Draw(0, 2)) {
            case 0:
                return Draw<char32_t>(0xA0, 0xFF);
            case 1: {
                const char32_t c = Draw<char32_t>(0x100, 0xFFFD);
                return c >= 0xD800 && c <= 0xDFFF ? c - 0x800 : c;
            }
            default:
                return Draw<char32_t>(0x10000, 0x10FFFD);
        }
    }

    // Random Unicode text: mostly short, sometimes up to kLongestPasteBytes of
    // UTF-8, sometimes the right answer.
    wxString DrawPaste() {
        if (Draw(0, 9) == 0) {
            wxString answer(m_window->m_generator.m_expectedAnswer);
            return Draw(0, 1) == 0 ? answer : answer.Lower();
        }
        const int size = Draw(0, 9);
        const std::size_t bytes = size < 7   ? Draw<std::size_t>(1, 16)
                                  : size < 9 ? Draw<std::size_t>(17, 2000)
                                             : Draw<std::size_t>(2001, kLongestPasteBytes);
        wxString text;
        for (std::size_t used = 0;;) {
            const wxUniChar c(static_cast<wxUint32>(Draw(0, 2) == 0 ? DrawForeign()
                                                                    : Draw<char32_t>(0x20, 0x7E)));
            if (!text.empty() && used + Utf8Bytes(c) > bytes) {
                return text;
            }
            text += c;
            used += Utf8Bytes(c);
        }
    }

    // The answer field's selection, or the cursor as an empty one.
    using Selection = std::pair<long, long>;

    Selection SelectionNow() const {
        long from = 0;
        long to = 0;
        m_window->m_answerText->GetSelection(&from, &to);
        return {from, to};
    }

    // Keys go to the answer field, which the user clicks first if it is
    // enabled; otherwise to whatever the toolkit left the focus on.
    wxWindow* FocusForTyping() {
        wxTextCtrl* field = m_window->m_answerText;
        if (m_expected.asking && wxWindow::FindFocus() != field) {
            ClickCentre(field);
            EXPECT_TRUE(WaitFor([field] { return wxWindow::FindFocus() == field; }))
                << "a click into the enabled answer field did not focus it";
        }
        return wxWindow::FindFocus();
    }

    void TypeCharacter(char32_t c) {
        std::ostringstream name;
        name << "type U+" << std::hex << std::uppercase << static_cast<unsigned long>(c);
        Log(name.str());
        wxWindow* focus = FocusForTyping();
        const Selection selection = SelectionNow();
        m_xinput.Type(c);
        if (focus == m_window->m_answerText) {
            if (Admitted(c, QuestionBase())) {
                Replace(selection, wxString(wxUniChar(static_cast<wxUint32>(c))));
            }
        } else if (c == U' ') {
            KeyOnButton(focus);
        }
    }

    void TypeRightAnswer() {
        wxString answer(m_window->m_generator.m_expectedAnswer);
        if (Draw(0, 1) == 1) {
            answer.MakeLower();
        }
        for (const wxUniChar c : answer) {
            TypeCharacter(c.GetValue());
            Settle();
        }
    }

    void PressKey() {
        static const std::array<std::pair<unsigned long, const char*>, 10> keys{{
            {XK_Return, "Return"},
            {XK_BackSpace, "BackSpace"},
            {XK_Delete, "Delete"},
            {XK_Home, "Home"},
            {XK_End, "End"},
            {XK_Escape, "Escape"},
            {XK_Return, "Return"},
            {XK_BackSpace, "BackSpace"},
            {XK_Left, "Left"},
            {XK_Right, "Right"},
        }};
        // GTK moves the cursor visually over the whole line: among tens of
        // thousands of characters of mixed direction one step takes minutes.
        const std::size_t last =
            m_expected.answer.length() > kLongestArrowedAnswer ? 5 : keys.size() - 1;
        const auto& [keysym, name] = keys[Draw<std::size_t>(0, last)];
        Log(std::string("press ") + name);
        wxWindow* focus = FocusForTyping();
        const auto [from, to] = SelectionNow();
        m_xinput.Press(keysym);
        if (focus != m_window->m_answerText) {
            if (keysym == XK_Return) {
                KeyOnButton(focus);
            }
            return;
        }
        wxString& answer = m_expected.answer;
        if (keysym == XK_Return) {
            Judge();
        } else if (from != to) {
            if (keysym == XK_BackSpace || keysym == XK_Delete) {
                answer.erase(from, to - from);
            }
        } else if (keysym == XK_BackSpace && from > 0) {
            DeleteCluster(from - 1, from);
        } else if (keysym == XK_Delete && static_cast<std::size_t>(from) < answer.length()) {
            DeleteCluster(from, from + 1);
        }
    }

    // Deletes the character at [from, to). Around characters beyond ASCII the
    // toolkit deletes whole clusters and may leave part of one decomposed, so
    // the run then takes what the field shows once it has checked that only
    // text near the cursor changed.
    void DeleteCluster(long from, long to) {
        wxString& answer = m_expected.answer;
        const wxString near = answer.Mid(std::max(0L, from - 1), 3);
        if (IsAscii(near)) {
            answer.erase(from, to - from);
            return;
        }
        const wxString before = answer;
        const wxString head = before.Left(std::max(0L, from - kClusterReach));
        const wxString tail = before.Mid(std::min<long>(before.length(), to + kClusterReach));
        Settle([&](const Screen& seen) {
            return seen.answer != before && seen.answer.StartsWith(head) &&
                   seen.answer.EndsWith(tail);
        });
        answer = m_window->m_answerText->GetValue();
    }

    static constexpr long kClusterReach = 16;
    static constexpr std::size_t kLongestArrowedAnswer = 1000;

    void KeyOnButton(wxWindow* focus) {
        for (wxButton* button :
             {m_window->m_allButton, m_window->m_defaultButton, m_window->m_noneButton,
              m_window->m_enterButton, m_window->m_nextButton}) {
            if (focus == button && button->IsEnabled()) {
                Activated(button);
            }
        }
    }

    void Paste(const wxString& text) {
        Log("paste " + Shown(text));
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        wxWindow* focus = FocusForTyping();
        const Selection selection = SelectionNow();
        m_xinput.Press(XK_v, true);
        if (focus == m_window->m_answerText) {
            Replace(selection, text);
        }
    }

    // Typed or pasted text replaces the selection or goes in at the cursor,
    // as much of it as the toolkit's entry holds.
    void Replace(Selection selection, const wxString& text) {
        wxString& answer = m_expected.answer;
        answer.erase(selection.first, selection.second - selection.first);
        std::size_t room = kEntryBytes - Utf8Bytes(answer);
        std::size_t fits = 0;
        for (; fits < text.length(); ++fits) {
            const std::size_t bytes = Utf8Bytes(text[fits]);
            if (bytes > room) {
                break;
            }
            room -= bytes;
        }
        answer.insert(selection.first, text.Left(fits));
    }

    // The target base of the question on screen.
    int QuestionBase() const { return m_window->m_generator.m_toBase; }

    // Waits until every event the action caused has been handled and the
    // window shows what was expected; a new question is taken as drawn.
    bool Settle(const std::function<bool(const Screen&)>& answerShown = nullptr) {
        // GDK holds input back at times, so neither a round trip to the
        // server nor an empty queue proves that the action was handled. A
        // right click on the question label, which changes nothing, comes
        // after it, and once the label has seen it so has the window.
        const int marks = m_marks;
        ClickCentre(m_window->m_questionLabel, kRightButton);
        if (!WaitFor([&] { return m_marks > marks; })) {
            ADD_FAILURE() << "the window took no input after " << m_log.back();
            return false;
        }
        const auto shown = [&] {
            Screen seen = Observe();
            if (m_newQuestion) {
                m_expected.question = seen.question;
            }
            if (answerShown) {
                return answerShown(seen);
            }
            return seen == m_expected;
        };
        if (!WaitFor(shown, std::chrono::milliseconds(5000))) {
            ADD_FAILURE() << "after " << m_log.back() << "\n  expected " << m_expected
                          << "\n  shown    " << Observe();
            return false;
        }
        return true;
    }

    // What must hold in every state, whatever the action was.
    void CheckStateTable() {
        const Screen seen = Observe();
        const auto& generator = m_window->m_generator;
        std::vector<unsigned> checked;
        for (unsigned i = 0; i < kCategoryCount; ++i) {
            if (seen.checked[i]) {
                checked.push_back(i);
            }
        }
        EXPECT_EQ(m_window->m_nextButton->IsEnabled(), !checked.empty());
        EXPECT_EQ(generator.m_pool, PoolOfCategories(checked));

        if (seen.asking) {
            EXPECT_TRUE(seen.verdict.empty());
            EXPECT_EQ(m_window->m_enterButton->IsEnabled(), !seen.answer.empty())
                << "Enter with the answer " << Shown(seen.answer);
        } else {
            EXPECT_FALSE(m_window->m_enterButton->IsEnabled());
            EXPECT_TRUE(seen.verdict == "Correct!" ||
                        seen.verdict == "No, it's " + generator.m_expectedAnswer)
                << seen.verdict;
        }

        static const std::regex form(R"(([0-9A-Z]+) \(base ([0-9]+) -> base ([0-9]+)\))");
        std::smatch parts;
        const std::string question = seen.question.ToStdString();
        ASSERT_TRUE(std::regex_match(question, parts, form)) << question;
        const int from = std::stoi(parts[2]);
        const int to = std::stoi(parts[3]);
        ASSERT_TRUE(from >= 2 && from <= 36 && to >= 2 && to <= 36 && from != to) << question;
        const std::optional<int> shown = ParseCanonical(parts[1], from);
        ASSERT_TRUE(shown && *shown >= 1 && *shown <= 255) << question;
        EXPECT_EQ(ParseCanonical(generator.m_expectedAnswer, to), shown)
            << question << " expects " << generator.m_expectedAnswer;
        EXPECT_EQ(to, generator.m_toBase) << question;
        if (m_newQuestion) {
            EXPECT_NE(std::find(m_drawnFrom.begin(), m_drawnFrom.end(), BasePair{from, to}),
                      m_drawnFrom.end())
                << question << " was drawn from a pool without its pair";
            m_newQuestion = false;
        }
    }

    void PrintRun(std::uint64_t seed) const {
        std::cerr << "Random run with NUMERANT_RANDOM_SEED=" << seed << ", " << m_log.size()
                  << " actions:\n";
        for (std::size_t i = 0; i < m_log.size(); ++i) {
            std::cerr << "  " << i + 1 << ". " << m_log[i] << '\n';
        }
    }

    std::mt19937_64 m_random;
    X11Input m_xinput;
    Screen m_expected;
    std::vector<std::string> m_log;
    std::vector<BasePair> m_drawnFrom;
    bool m_newQuestion = false;
    int m_marks = 0;
};

TEST_F(RandomRunTest, KeepsTheStateTableUnderRandomRealInput) {
    const std::uint64_t seed = EnvNumber("NUMERANT_RANDOM_SEED", kDefaultSeed);
    const unsigned long actions = EnvNumber("NUMERANT_RANDOM_ACTIONS", kDefaultActions);
    m_random.seed(seed);
    CheckStateTable();
    for (unsigned long i = 0; i < actions && !HasFailure(); ++i) {
        Act();
        if (Settle()) {
            CheckStateTable();
        }
    }
    if (HasFailure()) {
        PrintRun(seed);
    }
}

}  // namespace
