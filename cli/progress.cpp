/*
 * Rewrites a single line on standard error, at least 250 ms apart, until finish ends it; the
 * destructor calls finish too, which then changes nothing if the line was ended before.
 */
#include "progress.h"

#include <cstdio>

Progress::Progress(std::string what, std::chrono::milliseconds quiet)
    : what_(std::move(what))
    , start_(std::chrono::steady_clock::now())
    , quiet_(quiet)
{
}

Progress::~Progress()
{
    finish(false);
}

void Progress::update(long long done, long long total)
{
    const auto now = std::chrono::steady_clock::now();
    if (finished_ || now - start_ < quiet_ || (shown_ && now - lastShown_ < std::chrono::milliseconds(250)))
        return;
    shown_ = true;
    lastShown_ = now;
    // A total of zero counts as complete; 1 of 3 shows 33%.
    std::fprintf(stderr, "\r%s: %lld%%", what_.c_str(), total > 0 ? done * 100 / total : 100);
}

void Progress::finish(bool succeeded)
{
    if (shown_ && !finished_)
        std::fprintf(stderr, "\r%s: %s\n", what_.c_str(), succeeded ? "done.    " : "stopped.");
    finished_ = true;
}
