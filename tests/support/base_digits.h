#pragma once

/// What the tests take for a digit of bases 2 to 36: '0'-'9' are 0 to 9,
/// 'A'-'Z' are 10 to 35, and 'a'-'z' too where small letters are allowed.
/// Written here, apart from the engine, so that the tests that check the
/// engine's digits do not read them back with the engine's own table.
enum class SmallLetters { kRejected, kAllowed };

/// Larger than every digit of every base.
constexpr int kNotADigit = 36;

constexpr int DigitValue(char32_t c, SmallLetters small = SmallLetters::kRejected) {
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'A' && c <= 'Z') {
        return static_cast<int>(c - 'A') + 10;
    }
    if (small == SmallLetters::kAllowed && c >= 'a' && c <= 'z') {
        return static_cast<int>(c - 'a') + 10;
    }
    return kNotADigit;
}

static_assert(DigitValue('7') == 7 && DigitValue('Z') == 35 && DigitValue('z') == kNotADigit &&
              DigitValue('z', SmallLetters::kAllowed) == 35 && DigitValue('/') == kNotADigit);
