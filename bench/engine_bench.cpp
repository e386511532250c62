// The quiz engine's work per seeding, per question and per pool rebuild,
// each beside a floor: the least the standard library and fmt need to do the
// same job. The names group them ("task/numerant", "task/floor" and other
// "task/..." references) so that RatioReporter can print their ratios.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "conversion_categories.h"
#include "question_generator.h"
#include "random_source.h"
#include "ratio_reporter.h"

namespace {

using numerant::BasePair;
using numerant::QuestionGenerator;

void AppendAllCategories(QuestionGenerator& generator) {
    for (const auto& category : numerant::kConversionCategories) {
        numerant::AppendCategoryPairs(generator, category);
    }
}

void FillPool(QuestionGenerator& generator, bool allCategories) {
    if (allCategories) {
        AppendAllCategories(generator);
    } else {
        for (const unsigned index : numerant::kDefaultCategories) {
            numerant::AppendCategoryPairs(generator, numerant::kConversionCategories[index]);
        }
    }
}

void SeedNumerant(benchmark::State& state) {
    for (auto _ : state) {
        numerant::RandomSource source;
        benchmark::DoNotOptimize(source);
    }
}

// Hands 624 ready words to std::mt19937::seed, which loads them as its state.
struct ReadyWords {
    using result_type = std::uint32_t;

    const std::array<std::uint32_t, std::mt19937::state_size>& words;

    template <typename OutputIt>
    void generate(OutputIt first, OutputIt last) const {
        std::copy(words.begin(), words.begin() + (last - first), first);
    }
};

// The least a seeding can do: one device read, and a full state of 624 words
// loaded into the engine. The words are made beforehand; the device value
// replaces the first, so that no two loads are alike.
void SeedFloor(benchmark::State& state) {
    std::random_device device;
    std::array<std::uint32_t, std::mt19937::state_size> words{};
    for (auto& word : words) {
        word = device();
    }
    std::mt19937 engine;
    for (auto _ : state) {
        words[0] = device();
        ReadyWords ready{words};
        engine.seed(ready);
        benchmark::DoNotOptimize(engine);
    }
}

// What the standard library offers for the same job: one device read spread
// over the 624 state words by std::seed_seq.
void SeedStandardSequence(benchmark::State& state) {
    std::random_device device;
    std::mt19937 engine;
    for (auto _ : state) {
        std::seed_seq words{device()};
        engine.seed(words);
        benchmark::DoNotOptimize(engine);
    }
}

// The program reads its device in its first seeding only; this shows what
// the later ones, which the loop above measures, leave out.
void RandomDeviceRead(benchmark::State& state) {
    std::random_device device;
    for (auto _ : state) {
        benchmark::DoNotOptimize(device());
    }
}

void QuestionNumerant(benchmark::State& state, bool allCategories) {
    QuestionGenerator generator;
    FillPool(generator, allCategories);
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.NextQuestion());
    }
}

// The same two draws and the same text, with every number already written
// in every base beforehand: the floor leaves out only the base conversion
// and keeping the current question.
void QuestionFloor(benchmark::State& state, bool allCategories) {
    QuestionGenerator source;
    FillPool(source, allCategories);
    const std::vector<BasePair> pool = source.m_pool;
    std::array<std::vector<std::string>, numerant::kMaxBase + 1> written;
    for (std::int32_t base = numerant::kMinBase; base <= numerant::kMaxBase; ++base) {
        for (std::int32_t number = 0; number <= numerant::kMaxNumber; ++number) {
            written[static_cast<std::size_t>(base)].push_back(numerant::ToBaseString(number, base));
        }
    }
    std::mt19937 engine;
    const auto lastIndex = static_cast<std::int32_t>(pool.size() - 1);
    for (auto _ : state) {
        const std::int32_t number = std::uniform_int_distribution<std::int32_t>(
            numerant::kMinNumber, numerant::kMaxNumber)(engine);
        const BasePair& pair = pool[static_cast<std::size_t>(
            std::uniform_int_distribution<std::int32_t>(0, lastIndex)(engine))];
        const std::string& shown =
            written[static_cast<std::size_t>(pair.from)][static_cast<std::size_t>(number)];
        benchmark::DoNotOptimize(fmt::format("{} (base {} -> base {})", shown, pair.from, pair.to));
    }
}

void PoolRebuildNumerant(benchmark::State& state) {
    QuestionGenerator generator;
    for (auto _ : state) {
        generator.m_pool.clear();
        AppendAllCategories(generator);
        benchmark::DoNotOptimize(generator.m_pool.data());
        benchmark::ClobberMemory();
    }
    if (generator.m_pool.size() != numerant::kAllPairsCount) {
        state.SkipWithError("the full pool does not hold every pair of bases");
    }
}

// Clearing the pool and appending all its pairs one by one from a list made
// beforehand: the same storage traffic without deciding which pairs belong.
void PoolRebuildFloor(benchmark::State& state) {
    QuestionGenerator source;
    AppendAllCategories(source);
    const std::vector<BasePair> pairs = source.m_pool;
    std::vector<BasePair> pool;
    for (auto _ : state) {
        pool.clear();
        for (const BasePair& pair : pairs) {
            pool.push_back(pair);
        }
        benchmark::DoNotOptimize(pool.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(SeedNumerant)->Name("seed/numerant");
BENCHMARK(SeedFloor)->Name("seed/floor");
BENCHMARK(SeedStandardSequence)->Name("seed/std_seed_seq");
BENCHMARK(RandomDeviceRead)->Name("random_device_read");
BENCHMARK_CAPTURE(QuestionNumerant, default_pool, false)->Name("question_default_pool/numerant");
BENCHMARK_CAPTURE(QuestionFloor, default_pool, false)->Name("question_default_pool/floor");
BENCHMARK_CAPTURE(QuestionNumerant, all_categories, true)->Name("question_all_categories/numerant");
BENCHMARK_CAPTURE(QuestionFloor, all_categories, true)->Name("question_all_categories/floor");
BENCHMARK(PoolRebuildNumerant)->Name("pool_rebuild/numerant");
BENCHMARK(PoolRebuildFloor)->Name("pool_rebuild/floor");

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
