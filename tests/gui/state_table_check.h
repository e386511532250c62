#pragma once

#include <vector>

#include "expected_screen.h"
#include "question_generator.h"
#include "quiz_window.h"

/// What the window shows of the quiz now.
Screen Observe(const QuizWindow& window);

/// Checks what must hold in every state of the window, whatever brought it
/// there. `drawnFrom` is the pool that the question on screen was just drawn
/// from, or null if no question was drawn since the last check.
void CheckStateTable(const QuizWindow& window, const std::vector<numerant::BasePair>* drawnFrom);
