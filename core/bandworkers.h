#pragma once

#include <functional>

namespace core {

// The most threads, the caller's among them, that work on the bands of one file.
int bandThreads();

// Runs work(band) for every band from 0 to count - 1: band 0 on the calling thread, each
// other on a thread of its own. The threads are started once and wait between runs, for
// starting a thread costs more than reading a band.
void inBands(int count, const std::function<void(int)>& work);

} // namespace core
