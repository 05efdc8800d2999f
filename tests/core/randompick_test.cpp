/*
 * Checks that the random choices of textures and codes can be repeated from a seed, fall evenly
 * and refuse an empty list. The helper draws a series from a generator by calling next()
 * repeatedly, and the tests compare such series with each other or with fixed ones.
 */
#include "randompick.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The generator is taken by value, so a caller's own one does not move on.
template <class T>
std::vector<T> picks(core::RandomChoice<T> pick, int count)
{
    std::vector<T> taken;
    for (int n = 0; n < count; ++n)
        taken.push_back(pick.next());
    return taken;
}

TEST(RandomPick, GivesTheSameSeriesForTheSameSeedWithEveryStandardLibrary)
{
    const std::vector<std::int16_t> textures{4, 9, 17};
    EXPECT_EQ(picks(core::RandomPick(textures, 1), 200), picks(core::RandomPick(textures, 1), 200));
    EXPECT_NE(picks(core::RandomPick(textures, 1), 200), picks(core::RandomPick(textures, 2), 200));
    // The series itself is fixed: the 64-bit Mersenne Twister's draws are the standard's,
    // and the mapping to a choice is our own.
    EXPECT_EQ(picks(core::RandomPick(textures, 1), 12), (std::vector<std::int16_t>{17, 4, 4, 4, 4, 4, 17, 4, 17, 9, 17, 17}));
    // Fixed series such as this one change with any change to the mapping from draw to choice,
    // even one that keeps the shares equal.
    EXPECT_EQ(picks(core::RandomCodePick({"A0", "B3"}, 5), 6), (std::vector<std::string>{"A0", "A0", "A0", "A0", "A0", "B3"}));
    // A single choice is valid and comes back each time.
    EXPECT_EQ(picks(core::RandomPick({7}, 3), 3), (std::vector<std::int16_t>{7, 7, 7}));
}

TEST(RandomPick, GivesEachChoiceItsEqualShareOfALargeFill)
{
    for (const std::size_t count : {2u, 3u, 5u, 7u}) {
        std::vector<std::int16_t> textures;
        for (std::size_t n = 0; n < count; ++n)
            textures.push_back(std::int16_t(100 + n));
        core::RandomPick pick(textures, 2027);
        std::map<std::int16_t, int> taken;
        const int cells = 1001 * 1001;
        for (int n = 0; n < cells; ++n)
            ++taken[pick.next()];
        // Each choice must turn up at least once before the shares are compared.
        ASSERT_EQ(taken.size(), count);
        const double equal = 1.0 / double(count);
        // The tolerance is a twentieth of the share: with 7 choices about 143,143 of the 1,002,001
        // draws are due to each, give or take 7,157.
        for (const auto& [texture, times] : taken)
            EXPECT_NEAR(double(times) / cells, equal, 0.05 * equal) << texture << " of " << count;
    }
}

TEST(RandomPick, NeedsAChoice)
{
    EXPECT_THROW(core::RandomPick({}, 1), std::invalid_argument);
    EXPECT_EQ(core::RandomCodePick({"A0", "B3", "C1"}, 1).size(), 3u);
}

} // namespace
