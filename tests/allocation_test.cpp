// Seeding must touch the heap only for its 4-byte probe block, whose address
// is one of the entropy words. This program replaces every global allocation
// function so that it can see each block that seeding asks for; it has a
// program of its own so that no other test runs with the replacement.
//
// The replacement also takes precedence over AddressSanitizer's own, so the
// count holds in a sanitized build; its blocks come from malloc and go back
// to free, which the sanitizer still checks.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include "question_generator.h"
#include "random_source.h"

namespace {

struct Allocation {
    std::size_t size;
    void* block;
};

// Fixed storage: the log itself must not allocate while it records.
constexpr std::size_t kLogCapacity = 64;

struct AllocationLog {
    bool recording = false;
    std::size_t allocations = 0;
    Allocation allocated[kLogCapacity]{};
    std::size_t releases = 0;
    void* released[kLogCapacity]{};
};

AllocationLog g_log;

void* Allocate(std::size_t size, std::size_t alignment) noexcept {
    void* block =
        alignment > alignof(std::max_align_t)
            ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
            : std::malloc(size == 0 ? 1 : size);
    if (g_log.recording) {
        if (g_log.allocations < kLogCapacity) {
            g_log.allocated[g_log.allocations] = {size, block};
        }
        ++g_log.allocations;
    }
    return block;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    if (void* block = Allocate(size, alignment)) {
        return block;
    }
    throw std::bad_alloc();
}

void Release(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    if (g_log.recording) {
        if (g_log.releases < kLogCapacity) {
            g_log.released[g_log.releases] = block;
        }
        ++g_log.releases;
    }
    std::free(block);
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

// What `make` allocates and releases on the heap, as the log saw it.
template <typename Make>
AllocationLog HeapTrafficOf(Make make) {
    g_log = AllocationLog{};
    g_log.recording = true;
    make();
    g_log.recording = false;
    return g_log;
}

std::vector<std::size_t> Sizes(const AllocationLog& log) {
    std::vector<std::size_t> sizes;
    for (std::size_t i = 0; i < log.allocations && i < kLogCapacity; ++i) {
        sizes.push_back(log.allocated[i].size);
    }
    return sizes;
}

// Once per process, the first seeding reads the random device, which may
// allocate; every seeding after it is what the window's construction costs.
void ReadTheDeviceOnce() {
    numerant::RandomSource first;
}

TEST(SeedingAllocationTest, RandomSourceAllocatesOnlyTheFourByteProbeBlockAndReleasesIt) {
    ReadTheDeviceOnce();
    const AllocationLog log = HeapTrafficOf([] { numerant::RandomSource source; });

    EXPECT_EQ(Sizes(log), std::vector<std::size_t>{4});
    ASSERT_EQ(log.releases, 1u);
    EXPECT_EQ(log.released[0], log.allocated[0].block);
}

TEST(SeedingAllocationTest, QuestionGeneratorAddsNoHeapBlockOfItsOwnUntilItIsUsed) {
    ReadTheDeviceOnce();
    const AllocationLog log = HeapTrafficOf([] { numerant::QuestionGenerator generator; });

    EXPECT_EQ(Sizes(log), std::vector<std::size_t>{4});
    EXPECT_EQ(log.releases, 1u);
}

}  // namespace

void* operator new(std::size_t size) {
    return AllocateOrThrow(size, kPlain);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size, kPlain);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, kPlain);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size, kPlain);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept {
    Release(block);
}
void operator delete[](void* block) noexcept {
    Release(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t) noexcept {
    Release(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
    Release(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
    Release(block);
}
