// The keyboard's way through rounds with the real window and real keys: after
// a verdict the focus waits where the next key can go on.
#include <algorithm>
#include <string>

#include "keyboard_round.h"
#include "quiz_window.h"

namespace {

class KeyboardFlowTest : public WindowTest {
protected:
    bool Focused(wxWindow* control) const { return wxWindow::FindFocus() == control; }

    bool Asking() const {
        return m_window->m_answerText->IsEnabled() && m_window->m_answerText->IsEmpty() &&
               m_window->m_resultLabel->GetLabel().empty() && Focused(m_window->m_answerText);
    }

    // Both default rows wholly in the list's view, without scrolling.
    bool DefaultsInView() const {
        wxCheckListBox* list = m_window->m_categoryList;
        return std::all_of(
            numerant::kDefaultCategories.begin(), numerant::kDefaultCategories.end(),
            [list](unsigned row) { return RowCentre(list, static_cast<int>(row)) >= 0; });
    }
};

TEST_F(KeyboardFlowTest, RoundsOfTheSharedTablePlayedWithKeysOnly) {
    for (const KeyboardRound& round : ReadKeyboardRounds()) {
        SCOPED_TRACE(round.checked + " checked, " + round.answer + " answer, " + round.then +
                     " on " + round.focus);
        if (round.checked == "none") {
            Click(m_window->m_noneButton);
            ASSERT_TRUE(PumpEventsUntil([this] { return !m_window->m_nextButton->IsEnabled(); }));
            Click(m_window->m_answerText);
        }
        ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }));
        const std::string expected = m_window->m_generator.m_expectedAnswer;
        const std::string answer = round.answer == "right" ? expected : expected + "0";
        const wxString question = m_window->m_questionLabel->GetLabel();
        Type(answer.c_str());
        ASSERT_TRUE(PumpEventsUntil([&] { return m_window->m_answerText->GetValue() == answer; }));

        Press(WXK_RETURN);
        wxWindow* const goesTo = round.focus == "list"
                                     ? static_cast<wxWindow*>(m_window->m_categoryList)
                                     : m_window->m_nextButton;
        ASSERT_TRUE(PumpEventsUntil([&] { return Judged() && Focused(goesTo); }))
            << "the focus is on "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName()
                                      : L"nothing");
        EXPECT_EQ(m_window->m_resultLabel->GetLabel(), round.VerdictFor(expected));
        EXPECT_EQ(m_window->m_answerText->GetValue(), answer);
        EXPECT_EQ(m_window->m_questionLabel->GetLabel(), question);
        if (round.checked == "none") {
            EXPECT_FALSE(m_window->m_nextButton->IsEnabled());
            EXPECT_TRUE(CheckedCategories().empty());
        }
        if (round.then == "-") {
            continue;
        }
        Press(round.then == "Return" ? int{WXK_RETURN} : int{' '});
        ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }))
            << "the key on Next did not ask the next question";
        EXPECT_FALSE(m_window->m_enterButton->IsEnabled());
    }
}

// The order in which Tab and Shift+Tab go round, the way a keyboard user
// reaches the list and its buttons from the answer field and back.
TEST_F(KeyboardFlowTest, TabAndShiftTabGoRoundTheListItsButtonsAndTheField) {
    ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }));
    struct Step {
        int modifiers;
        wxWindow* reaches;
        const char* what;
    };
    for (const Step& step : {Step{wxMOD_SHIFT, m_window->m_noneButton, "None"},
                             Step{wxMOD_SHIFT, m_window->m_defaultButton, "Default"},
                             Step{wxMOD_SHIFT, m_window->m_allButton, "All"},
                             Step{wxMOD_SHIFT, m_window->m_categoryList, "the list"},
                             Step{wxMOD_NONE, m_window->m_allButton, "All"},
                             Step{wxMOD_NONE, m_window->m_defaultButton, "Default"},
                             Step{wxMOD_NONE, m_window->m_noneButton, "None"},
                             Step{wxMOD_NONE, m_window->m_answerText, "the answer field"}}) {
        m_input.Char(WXK_TAB, step.modifiers);
        ASSERT_TRUE(PumpEventsUntil([&] { return Focused(step.reaches); }))
            << (step.modifiers == wxMOD_SHIFT ? "Shift+Tab" : "Tab") << " did not reach "
            << step.what;
    }
}

TEST_F(KeyboardFlowTest, DefaultCategoriesAreInViewAtOpenAndAfterDefault) {
    EXPECT_TRUE(PumpEventsUntil([this] { return DefaultsInView(); }));

    // Away from the default rows: to the first row or, where the rows are
    // short enough to show it with them, to the last.
    wxCheckListBox* list = m_window->m_categoryList;
    for (const int row : {0, static_cast<int>(list->GetCount()) - 1}) {
        ASSERT_GE(RowInView(list, row, std::chrono::milliseconds(100)), 0);
        if (!DefaultsInView()) {
            break;
        }
    }
    ASSERT_FALSE(DefaultsInView()) << "the list is too tall to scroll the defaults away";
    Click(m_window->m_defaultButton);
    EXPECT_TRUE(PumpEventsUntil([this] { return DefaultsInView(); }))
        << "Default left the default categories out of view";
    EXPECT_EQ(CheckedCategories(), (std::vector<unsigned>{10, 14}));
}

}  // namespace
