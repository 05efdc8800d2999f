#include "failingallocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> made{0};
// Counts down to the failing allocation; 0 or less: none fails.
std::atomic<long> countdown{0};

void* allocate(std::size_t size)
{
    made.fetch_add(1, std::memory_order_relaxed);
    if (countdown.load(std::memory_order_relaxed) > 0 && countdown.fetch_sub(1) == 1)
        return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateOrThrow(std::size_t size)
{
    if (void* memory = allocate(size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace failingAllocator {

long allocations()
{
    return made;
}

void failAllocation(long n)
{
    countdown = n;
}

void disarm()
{
    countdown = 0;
}

} // namespace failingAllocator

// Every form that does not take an alignment, so that no block is freed by another
// allocator than the one that made it.
void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
