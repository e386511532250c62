#include "random_actions.h"

#include <iterator>

#include <wx/defs.h>

#include "expected_screen.h"

namespace {

struct WeightedAction {
    Action action;
    int weight;
};

constexpr WeightedAction kWeightedActions[] = {
    {Action::Toggle, 4},  {Action::All, 1},  {Action::Default, 1},   {Action::None, 1},
    {Action::Enter, 2},   {Action::Next, 3}, {Action::Character, 4}, {Action::Digit, 4},
    {Action::Foreign, 2}, {Action::Key, 4},  {Action::Paste, 2},     {Action::RightAnswer, 1},
};

constexpr int TotalWeight() {
    int total = 0;
    for (const WeightedAction& weighted : kWeightedActions) {
        total += weighted.weight;
    }
    return total;
}

// Return and BackSpace stand twice, so that answers get judged and emptied
// often; the arrows come last, so that a long answer can leave them out.
constexpr NamedKey kKeys[] = {
    {WXK_RETURN, "Return"}, {WXK_BACK, "BackSpace"},
    {WXK_DELETE, "Delete"}, {WXK_HOME, "Home"},
    {WXK_END, "End"},       {WXK_ESCAPE, "Escape"},
    {WXK_RETURN, "Return"}, {WXK_BACK, "BackSpace"},
    {WXK_LEFT, "Left"},     {WXK_RIGHT, "Right"},
};
constexpr std::size_t kLastKeyWithoutArrows = 5;

constexpr std::size_t kLongestPasteBytes = 100000;

// A printable ASCII character for one that `leftOut` catches, chosen by the
// caught one, not drawn: the first of those from its place on that
// `leftOut` lets in, or a space.
wxUniChar StandIn(char32_t caught, const WineShaperTraps& leftOut) {
    constexpr char32_t kFirst = 0x20, kCount = 0x7F - kFirst;
    for (char32_t step = 0; step < kCount; ++step) {
        const char32_t c = kFirst + (caught + step) % kCount;
        if (!leftOut.Catch(c)) {
            return wxUniChar(static_cast<wxUint32>(c));
        }
    }
    return wxUniChar(' ');
}

}  // namespace

bool TypesKeys(Action action) {
    return action >= Action::Character;
}

Action ActionDraws::DrawAction() {
    int ticket = Draw(0, TotalWeight() - 1);
    for (const auto& [action, weight] : kWeightedActions) {
        if (ticket < weight) {
            return action;
        }
        ticket -= weight;
    }
    return Action::Toggle;
}

unsigned ActionDraws::DrawCategory() {
    return Draw(0u, kCategoryCount - 1);
}

char32_t ActionDraws::DrawPrintable() {
    return Draw<char32_t>(0x20, 0x7E);
}

char32_t ActionDraws::DrawDigit(int base) {
    const int value = Draw(0, base - 1);
    const bool small = Draw(0, 1) == 1;
    return static_cast<char32_t>(value < 10 ? '0' + value : (small ? 'a' : 'A') + value - 10);
}

char32_t ActionDraws::DrawForeign() {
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

wxString ActionDraws::DrawPaste(const std::string& rightAnswer, const WineShaperTraps& leftOut) {
    if (Draw(0, 9) == 0) {
        wxString answer(rightAnswer);
        return Draw(0, 1) == 0 ? answer : answer.Lower();
    }
    const int size = Draw(0, 9);
    const std::size_t bytes = size < 7   ? Draw<std::size_t>(1, 16)
                              : size < 9 ? Draw<std::size_t>(17, 2000)
                                         : Draw<std::size_t>(2001, kLongestPasteBytes);
    // The length counts the characters as drawn, so that what `leftOut`
    // catches, which depends on the machine's fonts, changes no draw.
    wxString text;
    for (std::size_t used = 0;;) {
        const wxUniChar c(static_cast<wxUint32>(Draw(0, 2) == 0 ? DrawForeign() : DrawPrintable()));
        if (!text.empty() && used + Utf8Bytes(c) > bytes) {
            return text;
        }
        text += leftOut.Catch(c.GetValue()) ? StandIn(c.GetValue(), leftOut) : c;
        used += Utf8Bytes(c);
    }
}

wxString ActionDraws::DrawRightAnswer(const std::string& rightAnswer) {
    wxString answer(rightAnswer);
    if (Draw(0, 1) == 1) {
        answer.MakeLower();
    }
    return answer;
}

NamedKey ActionDraws::DrawKey(bool arrowsToo) {
    return kKeys[Draw<std::size_t>(0, arrowsToo ? std::size(kKeys) - 1 : kLastKeyWithoutArrows)];
}
