// The followed addresses' page results: any text, and any JSON placed where a page
// task puts the backend's page, reads to one outcome without raising; an unreadable
// one names no user address and holds no page, and a read page holds every entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "services/following_address/following_address_dto.h"

namespace {

void check(std::string_view text) {
  using Outcome = following_address::FetchedFollowingPage::Outcome;
  const auto fetched = following_address::readFetchedFollowingPage(text);
  if (fetched.outcome != Outcome::Page && !fetched.page.empty()) std::abort();
  if (fetched.outcome == Outcome::Unreadable && !fetched.userAddress.empty()) std::abort();
  for (const auto& entry : fetched.page)
    if (!entry || entry->records.empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check(text);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  const nlohmann::ordered_json result{{"followingAddresses", {{"jsonrpc", "2.0"}, {"result", tree}}},
                                      {"userAddress", "0xu"},
                                      {"search", ""},
                                      {"error", ""},
                                      {"requestId", 1}};
  check(records::dumpText(result));
  return 0;
}
