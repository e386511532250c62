#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/clipbrd.h>
#ifdef __WXMSW__
#include <wx/renderer.h>
#endif
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "base_pair_printer.h"
#include "category_pool.h"
#include "pump_events_until.h"
#include "wx_forms_frame.h"

/// The program's window with its controls and engine within the tests' reach.
class QuizWindow : public WxFormsFrame {
public:
    QuizWindow() : WxFormsFrame(nullptr) {}

    using GUIFrame::m_allButton;
    using GUIFrame::m_answerText;
    using GUIFrame::m_categoryList;
    using GUIFrame::m_defaultButton;
    using GUIFrame::m_enterButton;
    using GUIFrame::m_nextButton;
    using GUIFrame::m_noneButton;
    using GUIFrame::m_questionLabel;
    using GUIFrame::m_resultLabel;
    using WxFormsFrame::m_generator;
    using WxFormsFrame::NewQuestion;
};

/// Where a click on a check-list entry hits its check box: GTK's box sits
/// about 12 pixels in; the Windows port draws it one pixel in, at the
/// renderer's size.
inline int CheckBoxX(wxCheckListBox* list) {
#ifdef __WXMSW__
    return 1 + wxRendererNative::Get().GetCheckBoxSize(list).x / 2;
#else
    (void)list;
    return 12;
#endif
}
/// The height of the list's rows.
inline int RowHeight(wxCheckListBox* list) {
#ifdef __WXMSW__
    wxRect row;
    list->GetItemRect(0, row);
    return row.height;
#else
    return list->GetItemHeight();
#endif
}

/// The middle of the entry's visible row in client coordinates, or -1 if
/// the row is not wholly visible.
inline int RowCentre(wxCheckListBox* list, int index) {
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < list->GetClientSize().y; ++y) {
        if (list->HitTest(wxPoint(CheckBoxX(list), y)) == index) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    const bool whole = top >= 0 && bottom - top + 1 >= RowHeight(list) - 2;
    return whole ? (top + bottom) / 2 : -1;
}

/// Scrolls the entry into view and returns the middle of its row once the
/// row has stood still for `still` (GTK scrolls smoothly), or -1.
inline int RowInView(wxCheckListBox* list, int index, std::chrono::milliseconds still) {
    int row = RowCentre(list, index);
    if (row >= 0) {
        return row;
    }
    list->EnsureVisible(index);
    auto stillSince = std::chrono::steady_clock::now();
    PumpEventsUntil([&] {
        const int centre = RowCentre(list, index);
        const auto now = std::chrono::steady_clock::now();
        if (centre != row) {
            row = centre;
            stillSince = now;
        }
        return row >= 0 && now - stillSince > still;
    });
    return row;
}

/// Shows the real window and drives it through the toolkit's
/// wxUIActionSimulator, whose verbs all start with Simulate. The simulator
/// types only characters that have an unshifted key (no shifted punctuation,
/// nothing beyond ASCII); a test that needs more gives its keys through
/// SystemInput (system_input.h) instead, whose verbs are named apart from
/// these so that the two cannot be taken for each other.
class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        m_window = new QuizWindow;
        m_window->Show();
        m_window->Raise();
        ASSERT_TRUE(PumpEventsUntil([this] {
            return m_window->IsShownOnScreen() && m_window->IsActive() &&
                   wxWindow::FindFocus() == m_window->m_answerText;
        })) << "the window never got the keyboard focus";
    }

    void TearDown() override {
        m_window->Destroy();
        PumpEventsUntil([] { return wxTopLevelWindows.IsEmpty(); });
    }

    void SimulateClick(wxWindow* control) {
        const wxRect rect = control->GetScreenRect();
        m_simulator.MouseMove(rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2));
        m_simulator.MouseClick();
    }

    /// Types ASCII text whose characters need no Shift; the simulator drops
    /// or mistypes anything else.
    void SimulateTyping(const char* keys) { m_simulator.Text(keys); }

    /// Presses and releases a key: a WXK_ code or an unshifted character.
    void SimulateKey(int key) { m_simulator.Char(key); }

    /// Puts `text` on the clipboard and presses Ctrl+V.
    void SimulatePaste(const wxString& text) {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
        m_simulator.Char('v', wxMOD_CONTROL);
    }

    std::vector<unsigned> CheckedCategories() const {
        std::vector<unsigned> checked;
        for (unsigned index = 0; index < m_window->m_categoryList->GetCount(); ++index) {
            if (m_window->m_categoryList->IsChecked(index)) {
                checked.push_back(index);
            }
        }
        return checked;
    }

    // Clicks the check box of one list entry, scrolling it into view first.
    void ToggleCategory(unsigned index) {
        wxCheckListBox* list = m_window->m_categoryList;
        const bool wasChecked = list->IsChecked(index);
        ClickEntry(index, CheckBoxX(list));
        ASSERT_TRUE(PumpEventsUntil([&] { return list->IsChecked(index) != wasChecked; }))
            << "entry " << index << " did not toggle";
    }

    // Clicks one list entry at x, scrolling it into view first.
    void ClickEntry(unsigned index, int x) {
        wxCheckListBox* list = m_window->m_categoryList;
        const int rowCentre =
            RowInView(list, static_cast<int>(index), std::chrono::milliseconds(100));
        ASSERT_GE(rowCentre, 0) << "entry " << index << " did not scroll into view";
        m_simulator.MouseMove(list->ClientToScreen(wxPoint(x, rowCentre)));
        m_simulator.MouseClick();
    }

    // Draws the next question from this pair alone by clicking Next.
    void AskWith(numerant::BasePair pair) {
        m_window->m_generator.m_pool = {pair};
        m_window->m_questionLabel->SetLabel("waiting for the next question");
        SimulateClick(m_window->m_nextButton);
        ASSERT_TRUE(PumpEventsUntil([this] {
            return m_window->m_questionLabel->GetLabel() != "waiting for the next question";
        })) << "Next did not draw a question";
    }

    bool Judged() const {
        return !m_window->m_resultLabel->GetLabel().empty() &&
               !m_window->m_answerText->IsEnabled() && !m_window->m_enterButton->IsEnabled();
    }

    QuizWindow* m_window = nullptr;
    wxUIActionSimulator m_simulator;
};
