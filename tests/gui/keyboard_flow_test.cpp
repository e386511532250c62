// The keyboard's way through rounds with the real window and real keys: after
// a verdict the focus waits where the next key can go on.
#include <algorithm>
#include <string>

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

TEST_F(KeyboardFlowTest, TypeReturnReturnPlaysRoundAfterRound) {
    struct Round {
        const char* what;
        bool right;
        int goOn;
    };
    for (const Round& round : {Round{"right answer, Return on Next", true, WXK_RETURN},
                               Round{"wrong answer, Space on Next", false, ' '},
                               Round{"right answer, Space on Next", true, ' '},
                               Round{"wrong answer, Return on Next", false, WXK_RETURN}}) {
        SCOPED_TRACE(round.what);
        ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }));
        const std::string expected = m_window->m_generator.m_expectedAnswer;
        const std::string answer = round.right ? expected : expected + "0";
        const wxString question = m_window->m_questionLabel->GetLabel();
        Type(answer.c_str());
        ASSERT_TRUE(PumpEventsUntil([&] { return m_window->m_answerText->GetValue() == answer; }));

        Press(WXK_RETURN);
        ASSERT_TRUE(PumpEventsUntil([this] { return Judged() && Focused(m_window->m_nextButton); }))
            << "the focus is on "
            << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetClassInfo()->GetClassName()
                                      : L"nothing");
        EXPECT_EQ(m_window->m_resultLabel->GetLabel(),
                  round.right ? "Correct!" : "No, it's " + expected);
        EXPECT_EQ(m_window->m_answerText->GetValue(), answer);
        EXPECT_EQ(m_window->m_questionLabel->GetLabel(), question);

        Press(round.goOn);
        ASSERT_TRUE(PumpEventsUntil([this] { return Asking(); }))
            << "the key on Next did not ask the next question";
        EXPECT_FALSE(m_window->m_enterButton->IsEnabled());
    }
}

TEST_F(KeyboardFlowTest, WithNoCategoryCheckedTheVerdictLeavesTheFocusOnTheList) {
    Click(m_window->m_noneButton);
    ASSERT_TRUE(PumpEventsUntil([this] { return !m_window->m_nextButton->IsEnabled(); }));
    Click(m_window->m_answerText);
    ASSERT_TRUE(PumpEventsUntil([this] { return Focused(m_window->m_answerText); }));
    Press(WXK_RETURN);
    ASSERT_TRUE(PumpEventsUntil([this] { return Judged() && Focused(m_window->m_categoryList); }));
    EXPECT_FALSE(m_window->m_nextButton->IsEnabled());
    EXPECT_TRUE(CheckedCategories().empty());
}

TEST_F(KeyboardFlowTest, DefaultCategoriesAreInViewAtOpenAndAfterDefault) {
    EXPECT_TRUE(PumpEventsUntil([this] { return DefaultsInView(); }));

    wxCheckListBox* list = m_window->m_categoryList;
    const int last = static_cast<int>(list->GetCount()) - 1;
    ASSERT_GE(RowInView(list, last, std::chrono::milliseconds(100)), 0);
    ASSERT_FALSE(DefaultsInView()) << "the list is too tall to scroll the defaults away";
    Click(m_window->m_defaultButton);
    EXPECT_TRUE(PumpEventsUntil([this] { return DefaultsInView(); }))
        << "Default left the default categories out of view";
    EXPECT_EQ(CheckedCategories(), (std::vector<unsigned>{10, 14}));
}

}  // namespace
