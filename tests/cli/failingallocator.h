#pragma once

// Replaces the program's operator new so that a test can make one allocation fail, on
// whichever thread it happens, and see that a shortage of memory is reported.
namespace failingAllocator {

// The allocations made since the program started.
long allocations();

// The n-th allocation from now (1: the next) fails; the others go on as usual.
void failAllocation(long n);

// No allocation fails any more.
void disarm();

} // namespace failingAllocator
