#include "randompick.h"

#include <limits>

namespace core {

std::size_t evenPickBelow(std::mt19937_64& generator, std::size_t count)
{
    const std::uint64_t n = count;
    // 2^64 mod n: the draws from 2^64 − that on would make the low numbers likelier.
    const std::uint64_t excess = (std::numeric_limits<std::uint64_t>::max() % n + 1) % n;
    const std::uint64_t lastFair = std::numeric_limits<std::uint64_t>::max() - excess;
    std::uint64_t draw = generator();
    while (draw > lastFair)
        draw = generator();
    return std::size_t(draw % n);
}

} // namespace core
