#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace core {

// Numbers below a count, each as likely, from the next draws of a generator: the draws
// past the last whole multiple of the count are drawn again rather than folded onto the
// low numbers. Made here rather than by the standard library's distributions, whose
// results differ between libraries, so that a seed gives the same picks everywhere. The
// last fair draw is worked out once, not at every pick of a fill.
class EvenPick {
public:
    // A count of 0 picks nothing: it must not be drawn from.
    explicit EvenPick(std::size_t count);
    std::size_t operator()(std::mt19937_64& generator) const;

private:
    std::uint64_t count_;
    std::uint64_t lastFair_;
};

// The random painting mode's picks: one of the chosen values at a time, each as likely,
// the same series for the same seed.
template <class T>
class RandomChoice {
public:
    // Throws std::invalid_argument when there is nothing to choose from.
    RandomChoice(std::vector<T> choices, std::uint64_t seed)
        : choices_(std::move(choices))
        , pick_(choices_.size())
        , generator_(seed)
    {
        if (choices_.empty())
            throw std::invalid_argument("a random pick needs at least one choice");
    }

    const T& next() { return choices_[pick_(generator_)]; }
    std::size_t size() const { return choices_.size(); }

private:
    std::vector<T> choices_;
    EvenPick pick_;
    std::mt19937_64 generator_;
};

// Picks among textures, for the terrain editor.
using RandomPick = RandomChoice<std::int16_t>;
// Picks among tile codes, for the tile-map editor.
using RandomCodePick = RandomChoice<std::string>;

} // namespace core
