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

    // The focused control as a failure names it: its kind, and a button's label.
    static wxString FocusedName() {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == nullptr) {
            return "nothing";
        }
        const wxString kind = focus->GetClassInfo()->GetClassName();
        return wxDynamicCast(focus, wxButton) ? kind + " " + focus->GetLabel() : kind;
    }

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
            SimulateClick(m_window->m_noneButton);
            ASSERT_TRUE(PumpEventsUntil([this] { return !m_window->m_nextButton->IsEnabled(); }));
            SimulateClick(m_window->m_answerText);
        }
        ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }));
        const std::string expected = m_window->m_generator.m_expectedAnswer;
        const std::string answer = round.answer == "right" ? expected : expected + "0";
        const wxString question = m_window->m_questionLabel->GetLabel();
        SimulateTyping(answer.c_str());
        ASSERT_TRUE(PumpEventsUntil([&] { return m_window->m_answerText->GetValue() == answer; }));

        SimulateKey(WXK_RETURN);
        wxWindow* const goesTo = round.focus == "list"
                                     ? static_cast<wxWindow*>(m_window->m_categoryList)
                                     : m_window->m_nextButton;
        ASSERT_TRUE(PumpEventsUntil([&] { return Judged() && Focused(goesTo); }))
            << "the focus is on " << FocusedName();
        const wxString verdict = GUIFrame::Verdict(round.answer == "right", expected);
        EXPECT_EQ(m_window->m_resultLabel->GetLabel(), verdict);
        // The desktop tests read the table's words; here they are held to the program's.
        EXPECT_EQ(verdict.utf8_string(), round.VerdictFor(expected));
        EXPECT_EQ(m_window->m_answerText->GetValue(), answer);
        EXPECT_EQ(m_window->m_questionLabel->GetLabel(), question);
        if (round.checked == "none") {
            EXPECT_FALSE(m_window->m_nextButton->IsEnabled());
            EXPECT_TRUE(CheckedCategories().empty());
        }
        if (round.then == "-") {
            continue;
        }
        SimulateKey(round.then == "Return" ? int{WXK_RETURN} : int{' '});
        ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }))
            << "the key on Next did not ask the next question";
        EXPECT_FALSE(m_window->m_enterButton->IsEnabled());
    }
}

// The order in which Tab and Shift+Tab go round, the whole way in both
// directions, from the two states a keyboard user meets most: asking, with
// the field empty (Enter disabled, so passed over), and after a verdict (the
// field and Enter disabled). Shift+Tab on the list, the first control, goes
// round to the last one that takes the focus.
TEST_F(KeyboardFlowTest, TabAndShiftTabGoRoundTheListItsButtonsAndTheField) {
    struct Step {
        int modifiers;
        wxWindow* reaches;
        const char* what;
    };
    QuizWindow* const w = m_window;
    // clang-format off
    const Step fromTheEmptyField[] = {
        {wxMOD_NONE,  w->m_nextButton,       "Next"},
        {wxMOD_NONE,  w->m_categoryList,     "the list"},
        {wxMOD_NONE,  w->m_allButton,        "All"},
        {wxMOD_NONE,  w->m_defaultButton,    "Default"},
        {wxMOD_NONE,  w->m_noneButton,       "None"},
        {wxMOD_NONE,  w->m_answerText,       "the answer field"},
        {wxMOD_SHIFT, w->m_noneButton,       "None"},
        {wxMOD_SHIFT, w->m_defaultButton,    "Default"},
        {wxMOD_SHIFT, w->m_allButton,        "All"},
        {wxMOD_SHIFT, w->m_categoryList,     "the list"},
        {wxMOD_SHIFT, w->m_nextButton,       "Next"},
        {wxMOD_SHIFT, w->m_answerText,       "the answer field"},
    };
    const Step fromNextAfterAVerdict[] = {
        {wxMOD_NONE,  w->m_categoryList,     "the list"},
        {wxMOD_NONE,  w->m_allButton,        "All"},
        {wxMOD_NONE,  w->m_defaultButton,    "Default"},
        {wxMOD_NONE,  w->m_noneButton,       "None"},
        {wxMOD_NONE,  w->m_nextButton,       "Next"},
        {wxMOD_SHIFT, w->m_noneButton,       "None"},
        {wxMOD_SHIFT, w->m_defaultButton,    "Default"},
        {wxMOD_SHIFT, w->m_allButton,        "All"},
        {wxMOD_SHIFT, w->m_categoryList,     "the list"},
        {wxMOD_SHIFT, w->m_nextButton,       "Next"},
    };
    // clang-format on
    const auto goRound = [this](const char* from, const auto& steps) {
        SCOPED_TRACE(from);
        const char* was = from;
        for (const Step& step : steps) {
            m_simulator.Char(WXK_TAB, step.modifiers);
            ASSERT_TRUE(PumpEventsUntil([&] { return Focused(step.reaches); }))
                << (step.modifiers == wxMOD_SHIFT ? "Shift+Tab" : "Tab") << " from " << was
                << " did not reach " << step.what << "; the focus is on " << FocusedName();
            was = step.what;
        }
    };

    ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }));
    ASSERT_NO_FATAL_FAILURE(goRound("the empty answer field", fromTheEmptyField));

    SimulateTyping(m_window->m_generator.m_expectedAnswer.c_str());
    SimulateKey(WXK_RETURN);
    ASSERT_TRUE(PumpEventsUntil([this] { return Judged() && Focused(m_window->m_nextButton); }));
    goRound("Next after a verdict", fromNextAfterAVerdict);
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
    SimulateClick(m_window->m_defaultButton);
    EXPECT_TRUE(PumpEventsUntil([this] { return DefaultsInView(); }))
        << "Default left the default categories out of view";
    EXPECT_EQ(CheckedCategories(), DefaultCategoryIndices());
}

}  // namespace
