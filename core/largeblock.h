#pragma once

#include <cstddef>
#include <memory>

namespace core {

// Memory for a block that may be of a megabyte or more, such as a terrain's grid or a
// file's bytes, given zeroed by the system and aligned to the 2 MB pages it backs a block
// of a megabyte or more with: a fault on a small page costs about as much as filling it,
// and a large block has hundreds of them.
class LargeBlockRelease {
public:
    LargeBlockRelease() = default;
    explicit LargeBlockRelease(std::size_t bytes) : bytes_(bytes) {}
    void operator()(void* block) const;

private:
    std::size_t bytes_ = 0; // as mapped: whole large pages
};

template<typename T>
using LargeArray = std::unique_ptr<T[], LargeBlockRelease>;

// A block of `bytes`, all zero; std::bad_alloc when there is no memory for it.
std::unique_ptr<void, LargeBlockRelease> allocateLargeBlock(std::size_t bytes);

// `count` values of a type whose zero bytes are its zero, as a large block.
template<typename T>
LargeArray<T> largeArray(std::size_t count)
{
    auto block = allocateLargeBlock(count * sizeof(T));
    const LargeBlockRelease release = block.get_deleter();
    return LargeArray<T>(static_cast<T*>(block.release()), release);
}

} // namespace core
