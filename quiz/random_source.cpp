#include "random_source.h"

#include "entropy_seed_sequence.h"

namespace numerant {
namespace {

StateWords FreshStateWords() {
    StateWords words;
    EntropySeedSequence().Generate(words.begin(), words.end());
    return words;
}

}  // namespace

// Seeded in the initializer, so the engine never seeds itself by default first.
RandomSource::RandomSource() : m_engine(EngineFromWords(FreshStateWords())) {}

std::int32_t RandomSource::Uniform(std::int32_t lo, std::int32_t hi) {
    if (lo > hi) {
        throw std::invalid_argument("Uniform needs lo <= hi");
    }
    return std::uniform_int_distribution<std::int32_t>(lo, hi)(m_engine);
}

}  // namespace numerant
