#pragma once

#include <cstddef>

// What the toolkit's single-line text field (GtkEntry under the answer field
// on this port, GTK 3.24) does beyond what the window asks of it, as far as
// the random run must model it to predict the field. Each was seen under the
// run; a toolkit update that changes one is corrected here, and the run keeps
// its actions.
namespace text_field_limits {

/// The field keeps at most 64 KiB of UTF-8 with its terminator and cuts what
/// does not fit from an insertion at a character's boundary.
constexpr std::size_t kMostBytes = 0xFFFF - 1;

/// Around characters beyond ASCII, BackSpace and Delete remove a whole
/// grapheme cluster and may leave part of one decomposed; what changes stays
/// within this many characters of the cursor.
constexpr std::size_t kClusterReach = 16;

/// The arrows move the cursor visually over the whole line: among tens of
/// thousands of characters of mixed direction one step takes minutes, so the
/// run presses them only in answers up to this length.
constexpr std::size_t kLongestArrowedAnswer = 1000;

}  // namespace text_field_limits
