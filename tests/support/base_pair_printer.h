#pragma once

#include <ostream>

#include "question_generator.h"

namespace numerant {

// Lets test failures show pairs as (from, to) rather than raw bytes.
inline void PrintTo(const BasePair& pair, std::ostream* out) {
    *out << "(" << pair.from << ", " << pair.to << ")";
}

}  // namespace numerant
