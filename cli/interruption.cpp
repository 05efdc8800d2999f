/*
 * Installs a handler for three signals while an object lives and puts the earlier handling back
 * afterwards; the handler records what came in file-wide atomics, which the static methods read.
 */
#include "interruption.h"

#include <csignal>
#include <iterator>

namespace {

constexpr int signals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> interrupted{false};
std::atomic<int> firstSignal{0};
// Filled by the constructor and read by the destructor, so two objects must not live at once: the
// second would save note as the earlier handling.
struct sigaction before[std::size(signals)];

void note(int signal)
{
    int none = 0;
    // Succeeds only while the number is still 0, so SIGINT (2) followed by SIGTERM keeps 2 and
    // exitStatus gives 130. It is stored before the flag, so whoever sees the flag set finds the
    // number.
    firstSignal.compare_exchange_strong(none, signal);
    interrupted = true;
}

} // namespace

Interruption::Interruption()
{
    // A signal handler may touch an atomic only if it is lock-free.
    static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);
    interrupted = false;
    firstSignal = 0;
    struct sigaction noting {};
    noting.sa_handler = note;
    sigemptyset(&noting.sa_mask);
    noting.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        sigaction(signals[i], nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN)
            sigaction(signals[i], &noting, nullptr);
    }
}

Interruption::~Interruption()
{
    for (std::size_t i = 0; i < std::size(signals); ++i)
        sigaction(signals[i], &before[i], nullptr);
}

const std::atomic<bool>& Interruption::requested()
{
    return interrupted;
}

int Interruption::exitStatus()
{
    return 128 + firstSignal.load();
}
