#pragma once

#include <cstddef>
#include <functional>

// The most memory that `work` holds beyond what the process held before, measured in a
// forked child so that each measure starts from the same footing; 0 when it cannot be.
std::size_t peakOf(const std::function<void()>& work);
