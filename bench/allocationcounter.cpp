/*
 * Replaces the global new and delete operators so that each block they hand out adds its usable
 * size to one shared atomic total and leaves it again when freed. The highest total rises on
 * allocation only and stands until resetPeak lowers it to the bytes then held. Blocks taken
 * straight from malloc are not counted.
 */
#include "allocationcounter.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> highest{0};

void* allocate(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    const std::size_t now = held += malloc_usable_size(block);
    std::size_t seen = highest.load();
    // A failed exchange reloads seen, so the loop ends once another thread has recorded as much.
    while (now > seen && !highest.compare_exchange_weak(seen, now)) {
    }
    return block;
}

void release(void* block) noexcept
{
    if (!block)
        return;
    held -= malloc_usable_size(block);
    std::free(block);
}

} // namespace

namespace allocation {

std::size_t current()
{
    return held;
}

std::size_t peak()
{
    return highest;
}

void resetPeak()
{
    highest = held.load();
}

} // namespace allocation

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void operator delete(void* block) noexcept
{
    release(block);
}

void operator delete[](void* block) noexcept
{
    release(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    release(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    release(block);
}
