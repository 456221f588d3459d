// The addresses a wallet user follows. The local backend has no social graph to ask,
// so every user address follows the same stand-in list of twelve addresses, each with
// its tags and, for most, an ENS name, in a fixed order. A page is the part of that
// list a search text selects (a case-blind part of the address, the ENS name or a tag),
// cut by limit and offset; the stats count the whole list.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/backend/local/keypair_store.h"
#include "platform/backend/local/method_table.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

struct Followed {
  const char* address;
  const char* ensName;
  std::array<const char*, 2> tags;  // nullptr where a tag is missing
};

constexpr std::array<Followed, 12> kFollowed{{
    {"0xf011000000000000000000000000000000000001", "amber.eth", {"friend", nullptr}},
    {"0xf011000000000000000000000000000000000002", "birch.eth", {"work", "defi"}},
    {"0xf011000000000000000000000000000000000003", "", {"nft", nullptr}},
    {"0xf011000000000000000000000000000000000004", "cedar.eth", {nullptr, nullptr}},
    {"0xf011000000000000000000000000000000000005", "dune.veltrix.eth", {"friend", "dao"}},
    {"0xf011000000000000000000000000000000000006", "ember.eth", {"defi", nullptr}},
    {"0xf011000000000000000000000000000000000007", "", {nullptr, nullptr}},
    {"0xf011000000000000000000000000000000000008", "fjord.eth", {"work", nullptr}},
    {"0xf011000000000000000000000000000000000009", "grove.eth", {"nft", "friend"}},
    {"0xf01100000000000000000000000000000000000a", "harbor.eth", {"dao", nullptr}},
    {"0xf01100000000000000000000000000000000000b", "isle.eth", {nullptr, nullptr}},
    {"0xf01100000000000000000000000000000000000c", "juniper.eth", {"friend", nullptr}},
}};

std::string userParam(const ordered_json& params) {
  const std::string user = stringParam(params, 0);
  if (!isAddress(user)) throw RpcFailure(kInvalidParams, "not an address: " + user);
  return user;
}

std::int64_t integerParam(const ordered_json& params, size_t index) {
  const ordered_json& value = param(params, index);
  if (!value.is_number_integer())
    throw RpcFailure(kInvalidParams, "parameter " + std::to_string(index) + " is not an integer");
  return value.get<std::int64_t>();
}

bool contains(std::string_view text, const std::string& loweredNeedle) {
  return lowerCase(std::string(text)).find(loweredNeedle) != std::string::npos;
}

bool matches(const Followed& followed, const std::string& search) {
  if (search.empty()) return true;
  const std::string needle = lowerCase(search);
  if (contains(followed.address, needle) || contains(followed.ensName, needle)) return true;
  return std::any_of(followed.tags.begin(), followed.tags.end(),
                     [&](const char* tag) { return tag && contains(tag, needle); });
}

ordered_json entryOf(const Followed& followed) {
  ordered_json tags = ordered_json::array();
  for (const char* tag : followed.tags)
    if (tag) tags.push_back(tag);
  return ordered_json{{"address", followed.address},
                      {"tags", tags},
                      {"ensName", followed.ensName},
                      {"avatar", ""},
                      {"records", ordered_json::object()}};
}

// [userAddress, search, limit, offset] ⇐ the page, possibly empty.
ordered_json getFollowingAddresses(MethodContext&, const ordered_json& params) {
  userParam(params);
  const std::string search = stringParam(params, 1);
  const std::int64_t limit = integerParam(params, 2);
  const std::int64_t offset = integerParam(params, 3);
  if (limit <= 0) throw RpcFailure(kInvalidParams, "limit must be positive");
  if (offset < 0) throw RpcFailure(kInvalidParams, "offset must not be negative");
  ordered_json page = ordered_json::array();
  std::int64_t skipped = 0;
  for (const Followed& followed : kFollowed) {
    if (!matches(followed, search)) continue;
    if (skipped++ < offset) continue;
    if (std::int64_t(page.size()) == limit) break;
    page.push_back(entryOf(followed));
  }
  return page;
}

// [userAddress] ⇐ how many addresses the user follows.
ordered_json getFollowingStats(MethodContext&, const ordered_json& params) {
  userParam(params);
  return std::int64_t(kFollowed.size());
}

const MethodRegistration kFollowing{
    {"wallet_getFollowingAddresses", getFollowingAddresses},
    {"wallet_getFollowingStats", getFollowingStats},
};

}  // namespace
}  // namespace local_backend
