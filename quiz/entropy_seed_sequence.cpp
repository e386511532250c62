#include "entropy_seed_sequence.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <new>
#include <thread>

#ifdef _WIN32
#include <process.h>
#define NUMERANT_GETPID _getpid
#else
#include <unistd.h>
#define NUMERANT_GETPID getpid
#endif

namespace numerant {
namespace {

// Addresses are wider than a word on 64-bit platforms; their low four bytes
// carry the part that changes from run to run.
std::uint32_t HashAddress(std::uintptr_t address) {
    return Fnv1a32(static_cast<std::uint32_t>(address));
}

template <typename T>
std::uint32_t HashAddress(const T* pointer) {
    return HashAddress(reinterpret_cast<std::uintptr_t>(pointer));
}

std::uint32_t ReadRandomDevice() {
    return std::random_device()();
}

// Hands prepared words to std::mt19937::seed unchanged; the engine copies
// them as its state.
struct PreparedWords {
    using result_type = std::uint32_t;

    const StateWords& words;

    template <typename OutputIt>
    void generate(OutputIt first, OutputIt last) const {
        for (auto word = words.begin(); first != last; ++first, ++word) {
            *first = *word;
        }
    }
};

}  // namespace

std::uint32_t Fnv1a32(std::uint32_t value) {
    std::uint32_t hash = 0x811C9DC5u;
    for (int byte = 0; byte < 4; ++byte) {
        hash = (hash ^ ((value >> (8 * byte)) & 0xFFu)) * 0x01000193u;
    }
    return hash;
}

std::uint32_t FoldTo32(std::uint64_t value) {
    const std::uint64_t product = value * 0xBC2AD017D719504Dull;
    return static_cast<std::uint32_t>(product) ^ static_cast<std::uint32_t>(product >> 32);
}

DeviceWord::DeviceWord(DeviceReader readDevice) : m_readDevice(readDevice) {}

std::uint32_t DeviceWord::Next() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_filled) {
        m_word = m_readDevice();
        m_filled = true;
    }
    m_word -= kDecrease;
    return m_word;
}

DeviceWord& ProcessDeviceWord() {
    static DeviceWord word(&ReadRandomDevice);
    return word;
}

EntropySeedSequence::EntropySeedSequence() : EntropySeedSequence(ProcessDeviceWord()) {}

EntropySeedSequence::EntropySeedSequence(DeviceWord& device) {
    const auto entropy = CollectEntropy(device);
    Mix(entropy.begin(), entropy.end());
}

std::array<std::uint32_t, EntropySeedSequence::kEntropyWords> EntropySeedSequence::CollectEntropy(
    DeviceWord& device) const {
    const std::uint32_t deviceWord = device.Next();

    // The heap hands out a different block from run to run; only its address
    // is wanted, and a failed allocation hashes its null address just the same.
    void* probeBlock = ::operator new(4, std::nothrow);
    const std::uintptr_t probeAddress = reinterpret_cast<std::uintptr_t>(probeBlock);
    ::operator delete(probeBlock, std::nothrow);

    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 std::chrono::high_resolution_clock::now().time_since_epoch())
                                 .count();
    const auto threadId =
        static_cast<std::uint32_t>(std::hash<std::thread::id>()(std::this_thread::get_id()));

    // The order decides how the words are mixed.
    return {
        // 0: the process's device word, already stepped down for this collection
        deviceWord,
        // 1: the high-resolution clock's nanoseconds since its epoch
        FoldTo32(static_cast<std::uint64_t>(nanoseconds)),
        // 2: a stack address, of the local that keeps the probe block's address
        HashAddress(&probeAddress),
        // 3: the heap address of the probe block, released already
        HashAddress(probeAddress),
        // 4: the address of this seed sequence
        HashAddress(this),
        // 5: an address in the program's own code
        HashAddress(reinterpret_cast<std::uintptr_t>(&FoldTo32)),
        // 6: an address in the runtime library, of its immediate-exit function
        HashAddress(reinterpret_cast<std::uintptr_t>(&std::_Exit)),
        // 7: the calling thread's identifier
        Fnv1a32(threadId),
        // 8: a fixed zero
        0u,
        // 9: the process identifier, unhashed
        static_cast<std::uint32_t>(NUMERANT_GETPID()),
        // 10: a fixed zero
        0u,
    };
}

std::mt19937 EngineFromWords(StateWords words) {
    const bool restAllZero =
        std::all_of(words.begin() + 1, words.end(), [](std::uint32_t word) { return word == 0; });
    if ((words[0] & 0x80000000u) == 0 && restAllZero) {
        words[0] = 0xFFFFFFFFu;
    }
    PreparedWords prepared{words};
    return std::mt19937(prepared);
}

}  // namespace numerant
