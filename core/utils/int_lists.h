// Operations on lists of integers.
#pragma once

#include <cstdint>
#include <vector>

// The integers of `first` that also occur in `second`, in the order of `first`,
// repeats included.
std::vector<std::int64_t> intersectInts(const std::vector<std::int64_t>& first,
                                        const std::vector<std::int64_t>& second);
