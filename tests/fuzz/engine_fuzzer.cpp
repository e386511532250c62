// libFuzzer's entry: any bytes become a list of calls into the engine; a
// broken promise aborts with its name, and libFuzzer keeps the input.
#include <cstdio>
#include <cstdlib>

#include "engine_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        CheckEngineCalls(data, size);
    } catch (const BrokenPromise& broken) {
        std::fprintf(stderr, "broken promise: %s\n", broken.what());
        std::abort();
    }
    return 0;
}
