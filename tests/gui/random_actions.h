#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

#include <wx/string.h>

#include "wine_shaper.h"

/// What the random run does in one step, as a user could.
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

/// Whether the action types keys: every action from Character on does.
bool TypesKeys(Action action);

/// A key that is no character, as the toolkit names it (a WXK_ code), with
/// its name for the run's log.
struct NamedKey {
    int key;
    const char* name;
};

/// The run's choices, all drawn from one generator seeded with the run's
/// seed: one draw per value, whatever the range, and every action drawn in
/// full whatever the window then lets it do, so that the actions of a seed
/// stay the same on every port and machine although the window's questions
/// come from its own entropy.
class ActionDraws {
public:
    void Seed(std::uint64_t seed) { m_random.seed(seed); }

    /// The next action, each as likely as its weight.
    Action DrawAction();

    unsigned DrawCategory();

    /// A printable ASCII character.
    char32_t DrawPrintable();

    /// A digit or letter of `base`, a letter in either case.
    char32_t DrawDigit(int base);

    /// A character beyond ASCII: Latin-1, the rest of the basic plane, or beyond.
    char32_t DrawForeign();

    /// Random Unicode text: mostly short, sometimes up to 100000 bytes of
    /// UTF-8, sometimes the right answer; without the characters `leftOut`
    /// catches, each of which an ASCII character stands in for, so that the
    /// draws are the same whatever `leftOut` catches.
    wxString DrawPaste(const std::string& rightAnswer, const WineShaperTraps& leftOut);

    /// The right answer, in capitals or in small letters.
    wxString DrawRightAnswer(const std::string& rightAnswer);

    /// A key for the answer field; the arrows only where the answer is short
    /// enough to move through.
    NamedKey DrawKey(bool arrowsToo);

    /// A digest of every draw so far (FNV-1a over the generator's words): two
    /// machines that ran one seed's actions alike print the same.
    std::uint64_t Digest() const { return m_digest; }

private:
    // The bias of the modulo is below 2^-50.
    template <typename Int>
    Int Draw(Int lo, Int hi) {
        const std::uint64_t word = m_random();
        m_digest = (m_digest ^ word) * 0x100000001B3u;
        return static_cast<Int>(static_cast<std::uint64_t>(lo) +
                                word % (static_cast<std::uint64_t>(hi - lo) + 1));
    }

    std::mt19937_64 m_random;
    std::uint64_t m_digest = 0xCBF29CE484222325u;
};
