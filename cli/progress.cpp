#include "progress.h"

#include <cstdio>

Progress::Progress(std::string what)
    : what_(std::move(what))
    , start_(std::chrono::steady_clock::now())
{
}

Progress::~Progress()
{
    if (shown_)
        std::fprintf(stderr, "\r%s: done.   \n", what_.c_str());
}

void Progress::update(long long done, long long total)
{
    const auto now = std::chrono::steady_clock::now();
    if (now - start_ < std::chrono::seconds(1) || (shown_ && now - lastShown_ < std::chrono::milliseconds(250)))
        return;
    shown_ = true;
    lastShown_ = now;
    std::fprintf(stderr, "\r%s: %lld%%", what_.c_str(), total > 0 ? done * 100 / total : 100);
}
