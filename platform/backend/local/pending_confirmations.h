// The confirmations still to come of the transactions the profile sent, each kept with
// the wallet signal that announces it (table pending_confirmations). A logout drops the
// signals still queued, so a login announces again, when it falls due, every
// confirmation that the profile's earlier run did not see arrive.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_backend {

class MethodContext;
class ProfileDb;

namespace pending_confirmations {

// Keeps the "wallet" signal event that announces the transaction `hash` at confirmedAtMs.
void keep(MethodContext& c, const std::string& hash, std::int64_t confirmedAtMs, const nlohmann::ordered_json& event);

struct Due {
  std::string signalText;
  std::chrono::milliseconds in;  // real time from now, the stand-in speed already applied
};
// With the store lock held: the announcements not yet due, soonest first; those already
// due are dropped from the table.
std::vector<Due> stillToCome(ProfileDb& profile);

}  // namespace pending_confirmations
}  // namespace local_backend
