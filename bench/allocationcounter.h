#pragma once

#include <cstddef>

// Counts the bytes the process holds on the heap, so benchmarks can report the most a
// piece of work held beyond what it started with.
namespace allocation {

std::size_t current();
std::size_t peak();
void resetPeak();

} // namespace allocation
