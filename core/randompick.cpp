#include "randompick.h"

#include <limits>

namespace core {

EvenPick::EvenPick(std::size_t count)
    : count_(count)
    // 2^64 mod count: the draws from 2^64 − that on would make the low numbers likelier.
    , lastFair_(count == 0 ? 0 : std::numeric_limits<std::uint64_t>::max() - (std::numeric_limits<std::uint64_t>::max() % count_ + 1) % count_)
{
}

std::size_t EvenPick::operator()(std::mt19937_64& generator) const
{
    std::uint64_t draw = generator();
    while (draw > lastFair_)
        draw = generator();
    return std::size_t(draw % count_);
}

} // namespace core
