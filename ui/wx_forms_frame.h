#pragma once

#include <cstdint>
#include <string>

#include "gui_frame.h"
#include "question_generator.h"

/// The main window: draws questions from the checked categories, restricts
/// the answer to the target base's digits and judges it.
class WxFormsFrame : public GUIFrame {
public:
    explicit WxFormsFrame(wxWindow* parent);
    ~WxFormsFrame() override;

    static const wxString kTitle;
    /// The outer size before the window grows to fit its texts.
    static const wxSize kSize;

    /// The widest question and verdict that the window can show.
    static wxString LongestQuestion();
    static wxString LongestVerdict();

    /// What the window says of an answer: right, or wrong with the right
    /// answer shown. The tests take the words from here.
    static wxString Verdict(bool correct, const std::string& expectedAnswer);

protected:
    void OnCategoryToggled(wxCommandEvent& event) override;
    void OnAllClicked(wxCommandEvent& event) override;
    void OnDefaultClicked(wxCommandEvent& event) override;
    void OnNoneClicked(wxCommandEvent& event) override;
    void OnAnswerChanged(wxCommandEvent& event) override;
    void OnAnswerEnter(wxCommandEvent& event) override;
    void OnEnterClicked(wxCommandEvent& event) override;
    void OnNextClicked(wxCommandEvent& event) override;

    void NewQuestion();
    std::string ReadAnswer() const;
    void SetAnswerValidator(std::int32_t base);
    void RebuildPool();

    numerant::QuestionGenerator m_generator;

private:
    void GoOnFromVerdict(const wxString& verdict);
    void ForgetVerdict();
    void CheckAll(bool checked);
    void ApplyCheckMarks();
};
