#include "largeblock.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace core {
namespace {

constexpr std::size_t largePage = std::size_t(2) << 20;

// Whole large pages, one at least, so that an empty block is mapped and released too.
std::size_t mappedSize(std::size_t bytes)
{
    return (std::max<std::size_t>(bytes, 1) + largePage - 1) / largePage * largePage;
}

} // namespace

void LargeBlockRelease::operator()(void* block) const
{
    ::munmap(block, bytes_);
}

std::unique_ptr<void, LargeBlockRelease> allocateLargeBlock(std::size_t bytes)
{
    const std::size_t size = mappedSize(bytes);
    // Mapped with a large page to spare, then trimmed to the aligned part.
    void* const mapped = ::mmap(nullptr, size + largePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + largePage - 1) / largePage * largePage;
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (const std::uintptr_t after = start + largePage - aligned; after > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), after);
#ifdef MADV_HUGEPAGE
    // A smaller block, such as the rows of a small terrain, would have a whole large page
    // filled for the few small ones it touches.
    if (bytes >= largePage / 2)
        ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
#endif
    return std::unique_ptr<void, LargeBlockRelease>(reinterpret_cast<void*>(aligned), LargeBlockRelease(size));
}

} // namespace core
