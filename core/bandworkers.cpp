/*
 * Runs numbered bands of one piece of work at the same time: band 0 on the calling thread, the
 * others on threads started when first needed and kept for later runs. A run is published under
 * mutex_ by raising run_, which each waiting thread compares with the number it last saw. The last
 * of the other bands wakes the caller, which rethrows the first exception caught.
 */
#include "bandworkers.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace core {
namespace {

// The threads of bands 1 and on, waiting for a run between runs.
class BandWorkers {
public:
    ~BandWorkers()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        started_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    void run(int count, const std::function<void(int)>& work)
    {
        // The fields describe one run, so a second caller waits here. Work must therefore not call
        // inBands for several bands itself.
        std::lock_guard oneRunAtATime(runMutex_);
        {
            std::lock_guard lock(mutex_);
            // A new thread takes the run number before it is raised below, so it joins this run.
            while (int(threads_.size()) < count - 1)
                threads_.emplace_back([this, band = int(threads_.size()) + 1, seen = run_] { serve(band, seen); });
            work_ = &work;
            count_ = count;
            pending_ = count - 1;
            failure_ = nullptr;
            ++run_;
        }
        started_.notify_all();
        // The other bands use `work` until they are done, even when this one fails.
        runBand(work, 0);
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [&] { return pending_ == 0; });
        if (failure_)
            std::rethrow_exception(std::exchange(failure_, nullptr));
    }

private:
    void serve(int band, std::uint64_t seen)
    {
        std::unique_lock lock(mutex_);
        while (true) {
            started_.wait(lock, [&] { return stopping_ || run_ != seen; });
            if (stopping_)
                return;
            seen = run_;
            // Not counted in pending_, so it must not count down.
            if (band >= count_)
                continue;
            const std::function<void(int)>& work = *work_;
            // Released so that bands overlap and runBand can lock it to store a failure.
            lock.unlock();
            runBand(work, band);
            lock.lock();
            if (--pending_ == 0)
                finished_.notify_one();
        }
    }

    // An exception must not leave a band's thread, where it would end the program.
    void runBand(const std::function<void(int)>& work, int band)
    {
        try {
            work(band);
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_)
                failure_ = std::current_exception();
        }
    }

    std::mutex runMutex_;
    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    std::vector<std::thread> threads_;
    const std::function<void(int)>* work_ = nullptr;
    int count_ = 0;
    int pending_ = 0;
    std::exception_ptr failure_;
    std::uint64_t run_ = 0;
    bool stopping_ = false;
};

} // namespace

int bandThreads()
{
    // hardware_concurrency may return 0 when unknown, which becomes 1.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
}

int bandCount(std::size_t workUnits, std::size_t unitsPerBand)
{
    // Rounds down: 1000 units at 300 a band make 3 bands, threads permitting.
    return int(std::clamp<std::size_t>(workUnits / std::max<std::size_t>(unitsPerBand, 1), 1, std::size_t(bandThreads())));
}

void inBands(int count, const std::function<void(int)>& work)
{
    if (count <= 1) {
        work(0);
        return;
    }
    static BandWorkers workers;
    workers.run(count, work);
}

} // namespace core
