// Drives the real window with a long seeded run of random real input and
// checks, after every action, that the window shows what the action should
// have caused and that the quiz's state table still holds. The parts: the
// draws of the actions (random_actions), the input they make
// (random_run_input), the screen they should lead to (expected_screen) and
// the checks of every state (state_table_check).
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "expected_screen.h"
#include "quiz_window.h"
#include "random_actions.h"
#include "random_run_input.h"
#include "state_table_check.h"
#include "text_field_limits.h"
#include "wine_shaper.h"

namespace {

using numerant::BasePair;

constexpr std::uint64_t kDefaultSeed = 20261215;
constexpr unsigned long kDefaultActions = 5000;
constexpr unsigned long long kReportEvery = 10000;

unsigned long long EnvNumber(const char* name, unsigned long long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

class RandomRunTest : public WindowTest {
protected:
    void SetUp() override {
        // GTK scrolls the check list for 200 ms to bring an entry into view; a
        // user may turn animations off, and the run does, before the window
        // exists, so that a scrolled entry stands still at once.
#ifdef __WXGTK__
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
#endif
        WindowTest::SetUp();
        m_user = std::make_unique<RandomRunInput>(*m_window);
        m_wineTraps.emplace(*m_window->m_answerText);
        m_expected.Reset(Observe(*m_window));
    }

    void Log(const std::string& action) { m_log.push_back(action); }

    // One action chosen at random, performed, and its effect put into m_expected.
    void Act() {
        const Action action = m_draws.DrawAction();
        const std::function<void()> perform = Drawn(action);
        // Keys typed into the check list start the toolkit's own type-ahead
        // search, which is no part of the quiz; a user types into the field.
        // Where the focus goes is the port's, so such an action is still
        // drawn in full: the draws of a seed are the same on every port.
        if (TypesKeys(action) && !m_expected.Now().asking &&
            wxWindow::FindFocus() == m_window->m_categoryList) {
            Log("keys left out: the check list has the focus");
            return;
        }
        perform();
    }

    // Draws what the action needs and returns the action.
    std::function<void()> Drawn(Action action) {
        switch (action) {
            case Action::Toggle:
                return [this, index = m_draws.DrawCategory()] { Toggle(index); };
            case Action::All:
                return [this] { ClickButton(m_window->m_allButton, "All"); };
            case Action::Default:
                return [this] { ClickButton(m_window->m_defaultButton, "Default"); };
            case Action::None:
                return [this] { ClickButton(m_window->m_noneButton, "None"); };
            case Action::Enter:
                return [this] { ClickButton(m_window->m_enterButton, "Enter"); };
            case Action::Next:
                return [this] { ClickButton(m_window->m_nextButton, "Next"); };
            case Action::Character:
                return [this, c = m_draws.DrawPrintable()] { TypeCharacter(c); };
            case Action::Digit:
                return [this, c = m_draws.DrawDigit(std::max(2, QuestionBase()))] {
                    TypeCharacter(c);
                };
            case Action::Foreign:
                return [this, c = m_draws.DrawForeign()] { TypeCharacter(c); };
            case Action::Key:
                return [this, key = m_draws.DrawKey(m_expected.Now().answer.length() <=
                                                    text_field_limits::kLongestArrowedAnswer)] {
                    PressKey(key);
                };
            case Action::Paste:
                return [this, text = m_draws.DrawPaste(ExpectedAnswer(), *m_wineTraps)] {
                    Paste(text);
                };
            case Action::RightAnswer:
                return [this, answer = m_draws.DrawRightAnswer(ExpectedAnswer())] {
                    TypeRightAnswer(answer);
                };
        }
        return [] {};
    }

    void Toggle(unsigned index) {
        Log("toggle " + std::to_string(index) + " " + numerant::kConversionCategories[index].label);
        if (m_user->ClickCheckBox(index)) {
            m_expected.ToggleCategory(index);
        }
    }

    void ClickButton(wxButton* button, const char* name) {
        Log(std::string("click ") + name);
        m_user->ClickCentre(button);
        Activated(button);
    }

    // The effect of a button that a click or a key activates; a disabled
    // button does nothing.
    void Activated(wxButton* button) {
        if (button == m_window->m_allButton) {
            m_expected.CheckAll();
        } else if (button == m_window->m_defaultButton) {
            m_expected.CheckDefaults();
        } else if (button == m_window->m_noneButton) {
            m_expected.CheckNone();
        } else if (button == m_window->m_enterButton) {
            m_expected.PressEnter(ExpectedAnswer());
        } else if (button == m_window->m_nextButton && m_expected.PressNext()) {
            m_drawnFrom = m_window->m_generator.m_pool;
            m_newQuestion = true;
        }
    }

    void TypeCharacter(char32_t c) {
        std::ostringstream name;
        name << "type U+" << std::hex << std::uppercase << static_cast<unsigned long>(c);
        Log(name.str());
        wxWindow* focus = m_user->FocusForTyping(m_expected.Now().asking);
        const Selection selection = FieldSelection();
        m_user->Type(c);
        if (focus == m_window->m_answerText) {
            if (Admitted(c, QuestionBase())) {
                Insert(selection, wxString(wxUniChar(static_cast<wxUint32>(c))));
            }
        } else if (c == U' ') {
            KeyOnButton(focus);
        }
    }

    void TypeRightAnswer(const wxString& answer) {
        for (const wxUniChar c : answer) {
            TypeCharacter(c.GetValue());
            Settle();
        }
    }

    void PressKey(const NamedKey& key) {
        Log(std::string("press ") + key.name);
        wxWindow* focus = m_user->FocusForTyping(m_expected.Now().asking);
        const auto [from, to] = m_user->FieldSelection();
        m_user->Press(key.key);
        if (focus != m_window->m_answerText) {
            if (key.key == WXK_RETURN) {
                KeyOnButton(focus);
            }
            return;
        }
        const wxString& answer = m_expected.Now().answer;
        if (key.key == WXK_RETURN) {
            m_expected.Judge(ExpectedAnswer());
        } else if (from != to) {
            if (key.key == WXK_BACK || key.key == WXK_DELETE) {
                m_expected.Erase(from, to);
            }
        } else if (key.key == WXK_BACK && from > 0) {
            DeleteCluster(from - 1, from);
        } else if (key.key == WXK_DELETE && from < answer.length()) {
            DeleteCluster(from, from + 1);
        }
    }

    // Deletes the character at [from, to). Around characters beyond ASCII the
    // field deletes whole clusters (text_field_limits.h), so the run then
    // takes what the field shows once it has checked that only text near the
    // cursor changed.
    void DeleteCluster(std::size_t from, std::size_t to) {
        const wxString before = m_expected.Now().answer;
        const wxString around = before.Mid(from > 0 ? from - 1 : 0, 3);
        if (IsAscii(around)) {
            m_expected.Erase(from, to);
            return;
        }
        using text_field_limits::kClusterReach;
        const wxString head = before.Left(from > kClusterReach ? from - kClusterReach : 0);
        const wxString tail = before.Mid(std::min(before.length(), to + kClusterReach));
        Settle([&](const Screen& seen) {
            return seen.answer != before && seen.answer.StartsWith(head) &&
                   seen.answer.EndsWith(tail);
        });
        m_expected.TakeAnswer(m_window->m_answerText->GetValue());
    }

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
        if (!m_user->PutOnClipboard(text)) {
            return;
        }
        wxWindow* focus = m_user->FocusForTyping(m_expected.Now().asking);
        const Selection selection = FieldSelection();
        m_user->Press('v', true);
        if (focus == m_window->m_answerText) {
#ifdef __WXMSW__
            // A paste that the field's filter would cut, the program writes
            // itself after making room for it: it goes in whole.
            const int base = QuestionBase();
            if (std::any_of(text.begin(), text.end(),
                            [base](wxUniChar c) { return !Admitted(c.GetValue(), base); })) {
                m_expected.TakeFieldLimit(std::numeric_limits<std::size_t>::max());
            }
#endif
            Insert(selection, text);
        }
    }

    // Typed or pasted text in the field, as expected.
    void Insert(Selection selection, const wxString& text) {
#ifdef __WXMSW__
        // Into a full field: the edit control tells the toolkit, which raises
        // its limit. Windows tells after it has cut the insertion, so nothing
        // goes in; Wine tells before, and the text goes in whole (measured up
        // to 49616 units at once). The run takes either.
        const std::size_t length = m_expected.Now().answer.length();
        if (length >= m_expected.FieldLimit()) {
            ExpectedScreen raised = m_expected;
            raised.TakeFieldLimit(length + text.length());
            raised.Replace(selection, text);
            m_expected.Replace(selection, text);
            const wxString cut = m_expected.Now().answer;
            const wxString whole = raised.Now().answer;
            Settle([&](const Screen& seen) { return seen.answer == cut || seen.answer == whole; });
            m_expected.TakeAnswer(m_window->m_answerText->GetValue());
            return;
        }
#endif
        m_expected.Replace(selection, text);
    }

    // Where an insertion goes, read before the keys that make it; on Windows
    // also how much the field takes.
    Selection FieldSelection() {
#ifdef __WXMSW__
        m_expected.TakeFieldLimit(m_user->FieldLimit());
#endif
        return m_user->FieldSelection();
    }

    // The target base of the question on screen, and its answer.
    int QuestionBase() const { return m_window->m_generator.m_toBase; }
    const std::string& ExpectedAnswer() const { return m_window->m_generator.m_expectedAnswer; }

    // Waits until every event the action caused has been handled and the
    // window shows what was expected; a new question is taken as drawn.
    bool Settle(const std::function<bool(const Screen&)>& answerShown = nullptr) {
        if (!m_user->AllInputHandled()) {
            ADD_FAILURE() << "the window took no input after " << m_log.back();
            return false;
        }
        const auto shown = [&] {
            const Screen seen = Observe(*m_window);
            if (m_newQuestion) {
                m_expected.TakeQuestion(seen.question);
            }
            if (answerShown) {
                return answerShown(seen);
            }
            return seen == m_expected.Now();
        };
        if (!PumpEventsUntil(shown, std::chrono::milliseconds(5000))) {
            ADD_FAILURE() << "after " << m_log.back() << "\n  expected " << m_expected.Now()
                          << "\n  shown    " << Observe(*m_window);
            return false;
        }
        return true;
    }

    void CheckState() {
        CheckStateTable(*m_window, m_newQuestion ? &m_drawnFrom : nullptr);
        m_newQuestion = false;
    }

    void PrintRun(std::uint64_t seed) const {
        std::cerr << "Random run with NUMERANT_RANDOM_SEED=" << seed << ", " << m_log.size()
                  << " actions:\n";
        for (std::size_t i = 0; i < m_log.size(); ++i) {
            std::cerr << "  " << i + 1 << ". " << m_log[i] << '\n';
        }
    }

    ActionDraws m_draws;
    std::unique_ptr<RandomRunInput> m_user;
    std::optional<WineShaperTraps> m_wineTraps;
    ExpectedScreen m_expected;
    std::vector<std::string> m_log;
    std::vector<BasePair> m_drawnFrom;
    bool m_newQuestion = false;
};

TEST_F(RandomRunTest, KeepsTheStateTableUnderRandomRealInput) {
    const std::uint64_t seed = EnvNumber("NUMERANT_RANDOM_SEED", kDefaultSeed);
    const unsigned long long actions = EnvNumber("NUMERANT_RANDOM_ACTIONS", kDefaultActions);
    m_draws.Seed(seed);
    CheckState();
    unsigned long long done = 0;
    for (; done < actions && !HasFailure(); ++done) {
        Act();
        if (Settle()) {
            CheckState();
        }
        // Long runs by hand say how far they have got.
        if ((done + 1) % kReportEvery == 0) {
            std::cerr << "Random run with NUMERANT_RANDOM_SEED=" << seed << ": " << done + 1
                      << " actions done" << std::endl;
        }
    }
    // Another machine that runs the seed compares this line with its own.
    std::cerr << "Random run with NUMERANT_RANDOM_SEED=" << seed << ": the draws of " << done
              << " actions have the digest " << std::hex << m_draws.Digest() << std::dec
              << std::endl;
    if (HasFailure()) {
        PrintRun(seed);
    }
}

// A seed draws the same actions on every machine, although what a paste must
// leave out depends on the machine's fonts: ASCII characters stand in for the
// left-out ones, and nothing else changes.
TEST(RandomActionsTest, ASeedDrawsAlikeWhateverThePastesLeaveOut) {
    struct Run {
        std::vector<Action> actions;
        std::vector<wxString> pastes;
        std::uint64_t digest = 0;
    };
    const auto run = [](const WineShaperTraps& leftOut) {
        ActionDraws draws;
        draws.Seed(kDefaultSeed);
        Run result;
        for (int i = 0; i < 2000; ++i) {
            result.actions.push_back(draws.DrawAction());
            if (result.actions.back() == Action::Paste) {
                result.pastes.push_back(draws.DrawPaste("FF", leftOut));
            } else {
                draws.DrawForeign();
            }
        }
        result.digest = draws.Digest();
        return result;
    };
    // Every other character beyond ASCII of the basic plane, as no font
    // would; not the surrogates, which a Windows string holds as halves of
    // the characters beyond that plane.
    std::vector<bool> everyOther(0x10000, false);
    for (std::size_t c = 0x80; c < everyOther.size(); c += 2) {
        everyOther[c] = c < 0xD800 || c > 0xDFFF;
    }
    const WineShaperTraps nothing(std::vector<bool>{}), half(everyOther);
    const Run kept = run(nothing), leftOut = run(half);

    EXPECT_EQ(kept.digest, leftOut.digest);
    EXPECT_EQ(kept.actions, leftOut.actions);
    ASSERT_EQ(kept.pastes.size(), leftOut.pastes.size());
    std::size_t replaced = 0;
    for (std::size_t i = 0; i < kept.pastes.size(); ++i) {
        ASSERT_EQ(kept.pastes[i].length(), leftOut.pastes[i].length()) << "paste " << i;
        for (std::size_t at = 0; at < kept.pastes[i].length(); ++at) {
            const char32_t drawn = kept.pastes[i][at].GetValue();
            const char32_t pasted = leftOut.pastes[i][at].GetValue();
            EXPECT_FALSE(half.Catch(pasted)) << "paste " << i << " keeps U+" << std::hex << pasted;
            if (half.Catch(drawn)) {
                EXPECT_LT(pasted, 0x7Fu);
                ++replaced;
            } else {
                EXPECT_EQ(pasted, drawn) << "paste " << i << " at " << at;
            }
        }
    }
    EXPECT_GT(replaced, 0u) << "no paste drew a character that is left out";
}

}  // namespace
