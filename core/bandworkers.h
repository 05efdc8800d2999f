#pragma once

#include <cstddef>
#include <functional>

namespace core {

// The most threads, the caller's among them, that work on the bands of one piece of work.
int bandThreads();

// How many bands to cut `workUnits` units of work into, so that each band has about
// `unitsPerBand` units or more: from 1 to bandThreads(). The one rule for every banded
// piece of work, so that none asks for more threads than another.
int bandCount(std::size_t workUnits, std::size_t unitsPerBand);

// Runs work(band) for every band from 0 to count - 1: band 0 on the calling thread, each
// other on a thread of its own. The threads are started once and wait between runs, for
// starting a thread costs more than reading a band. An exception thrown by a band (say
// std::bad_alloc) is caught on its thread and, once every band has ended, the first one
// caught is thrown again on the calling thread.
void inBands(int count, const std::function<void(int)>& work);

} // namespace core
