/*
 * Checks how inBands spreads work over threads and brings exceptions back, and how bandCount picks
 * the number of bands. Per-band counters show that a failing band does not keep the others from
 * running.
 */
#include "bandworkers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

TEST(BandWorkers, ABandsExceptionReachesTheCallerAfterEveryBandHasRun)
{
    for (const int failing : {0, 3}) {
        // Atomic because bands may run on different threads at once.
        std::vector<std::atomic<int>> ran(5);
        const auto work = [&](int band) {
            if (band == failing)
                throw std::bad_alloc();
            ++ran[std::size_t(band)];
        };
        EXPECT_THROW(core::inBands(5, work), std::bad_alloc) << "band " << failing;
        for (int band = 0; band < 5; ++band)
            EXPECT_EQ(ran[std::size_t(band)], band == failing ? 0 : 1) << "band " << band;
    }
    // The threads serve the next run as before.
    std::atomic<int> bands{0};
    // Also shows that inBands waits, as bands is read right after it.
    core::inBands(5, [&](int) { ++bands; });
    EXPECT_EQ(bands, 5);
}

TEST(BandWorkers, TheFirstOfSeveralExceptionsIsTheOneThrown)
{
    // Bands 1 to 3 all throw, yet one exception must arrive.
    EXPECT_THROW(core::inBands(4, [](int band) {
        if (band > 0)
            throw std::runtime_error("band");
    }),
        std::runtime_error);
    EXPECT_THROW(core::inBands(1, [](int) { throw std::bad_alloc(); }), std::bad_alloc);
}

TEST(BandWorkers, TheBandCountKeepsWithinOneAndTheThreads)
{
    const int threads = core::bandThreads();
    struct Case {
        std::size_t units;
        std::size_t perBand;
        int bands;
    };
    // 128 units at 64 a band make 2 bands, or 1 on a single thread. A band size of 0 must not
    // divide by zero: 5 units then allow 5 bands.
    const Case cases[] = {
        {0, 64, 1},
        {63, 64, 1},
        {128, 64, std::min(2, threads)},
        {std::size_t(64) * 1000, 64, threads},
        {5, 0, std::min(5, threads)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::bandCount(c.units, c.perBand), c.bands) << c.units << " units, " << c.perBand << " a band";
}

} // namespace
