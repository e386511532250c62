#pragma once

#include <cstdint>

#include "random_source.h"

/// Whether two sources, copied as they stand, make the same next draws: a
/// source that drew nothing matches a copy taken before.
inline bool SameFutureDraws(numerant::RandomSource a, numerant::RandomSource b) {
    for (int i = 0; i < 8; ++i) {
        if (a.Uniform(INT32_MIN, INT32_MAX) != b.Uniform(INT32_MIN, INT32_MAX)) {
            return false;
        }
    }
    return true;
}
