// The wallet activity's open filter sessions hear of transfers the router sent.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace local_backend {

class MethodContext;

// With the transfers of these hashes stored (pending until `confirmedAtMs`): each open
// session whose filter one passes gets it new on top at its position, and its
// confirmed state once `confirmation` has passed.
void announceSentTransfers(MethodContext& c, const std::vector<std::string>& hashes, std::int64_t confirmedAtMs,
                           std::chrono::milliseconds confirmation);

}  // namespace local_backend
