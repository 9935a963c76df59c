#include "LargeAllocations.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// AddressSanitizer and ThreadSanitizer each replace the C library's
// allocator with their own.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PADARRAY_OWN_ALLOCATOR "AddressSanitizer"
#elif __has_feature(thread_sanitizer)
#define PADARRAY_OWN_ALLOCATOR "ThreadSanitizer"
#endif
#endif
#if !defined(PADARRAY_OWN_ALLOCATOR) && defined(__SANITIZE_ADDRESS__)
#define PADARRAY_OWN_ALLOCATOR "AddressSanitizer"
#endif
#if !defined(PADARRAY_OWN_ALLOCATOR) && defined(__SANITIZE_THREAD__)
#define PADARRAY_OWN_ALLOCATOR "ThreadSanitizer"
#endif

#ifndef PADARRAY_OWN_ALLOCATOR

// How many of the C library's allocations are mappings of their own.
std::size_t MappedBlocks()
{
    return mallinfo2().hblks;
}

// Allocates and fills Bytes, in a way the compiler may not leave out.
void* Allocated(std::size_t Bytes)
{
    void* const Block = std::malloc(Bytes);
    if (Block != nullptr) std::memset(Block, 1, Bytes);
    asm volatile("" : : "r"(Block) : "memory");
    return Block;
}

// Whether an allocation of Bytes, made now, is a mapping of its own.
bool IsMapped(std::size_t Bytes)
{
    const std::size_t Before = MappedBlocks();
    void* const Block = Allocated(Bytes);
    if (Block == nullptr) return false;
    const bool Mapped = MappedBlocks() == Before + 1;
    std::free(Block);
    return Mapped;
}

#endif

TEST(LargeAllocationsTest, ABufferOfAMegabyteIsMappedAfterALargerOneWasFreed)
{
#ifdef PADARRAY_OWN_ALLOCATOR
    GTEST_SKIP() << PADARRAY_OWN_ALLOCATOR "'s allocator replaces the C library's, whose threshold this sets";
#else
    MapLargeAllocations();
    // Freeing a 16 MiB mapping is what would raise the threshold past 1 MiB.
    void* const Large = Allocated(std::size_t{16} << 20);
    ASSERT_NE(Large, nullptr);
    std::free(Large);
    EXPECT_TRUE(IsMapped(std::size_t{1} << 20));
    EXPECT_TRUE(IsMapped(std::size_t{200} << 10));
    // Small allocations still come from the heap.
    EXPECT_FALSE(IsMapped(std::size_t{64} << 10));
#endif
}

} // namespace
