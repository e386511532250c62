// Keys that wxUIActionSimulator cannot type, typed into the answer field
// through the system as a keyboard would.
#include <wx/textctrl.h>

#include "quiz_window.h"
#include "system_input.h"

namespace {

class TypedKeysTest : public WindowTest {
protected:
    void TypeAndSettle(char32_t c) {
        m_typed = 0;
        m_systemInput.Type(c);
        ASSERT_TRUE(PumpEventsUntil([this] { return m_typed > 0; }))
            << "the key of U+" << std::hex << c << " never came";
        // The key went down; what the entry makes of it follows in the same dispatch.
        wxYield();
    }

    void SetUp() override {
        WindowTest::SetUp();
        m_window->m_answerText->Bind(wxEVT_KEY_UP, [this](wxKeyEvent& event) {
            ++m_typed;
            event.Skip();
        });
    }

    SystemInput m_systemInput;
    int m_typed = 0;
};

TEST_F(TypedKeysTest, RefusedCharactersLeaveTheSelectedAnswerAlone) {
    AskWith({10, 16});
    wxTextCtrl* field = m_window->m_answerText;
    for (const char32_t c : {U'1', U'F'}) {
        TypeAndSettle(c);
    }
    ASSERT_EQ(field->GetValue(), "1F");
    field->SelectAll();
    for (const char32_t c : {U'G', U'z', U'!', U'%', U')', U' ', U'.', U'\u00e9', U'\u00df',
                             U'\u20ac', U'\u4e2d', U'\U0001F600'}) {
        TypeAndSettle(c);
        long from = 0;
        long to = 0;
        field->GetSelection(&from, &to);
        EXPECT_EQ(field->GetValue(), "1F")
            << "after U+" << std::hex << static_cast<unsigned long>(c);
        EXPECT_EQ(to - from, 2) << "after U+" << std::hex << static_cast<unsigned long>(c);
    }
    EXPECT_TRUE(m_window->m_enterButton->IsEnabled());
    TypeAndSettle(U'a');
    EXPECT_EQ(field->GetValue(), "a");
}

}  // namespace
