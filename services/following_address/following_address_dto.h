// One address a wallet user follows, as the backend reports it, and the reading of a
// fetched page of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace following_address {

struct FollowingAddressDto {
  std::string address;
  // In the backend's order; only its texts are kept.
  std::vector<std::string> tags;
  std::string ensName;
  // Passed on to the interface as given.
  std::string avatar;
  // What the backend sent under "records", as compact JSON text; nothing reads it.
  // An entry without the member holds "{}".
  std::string records = "{}";
};

// Records are shared: the stored page, the event and every copy of a list hold the
// same ones.
using FollowingAddressRef = std::shared_ptr<const FollowingAddressDto>;

// What one page's task result says.
struct FetchedFollowingPage {
  enum class Outcome {
    Page,          // a page was read (maybe empty)
    BackendError,  // the request failed; `message` holds its error text
    NoReply,       // "followingAddresses" missing or null
    NoResult,      // the reply has no "result", or it is null
    Unreadable,    // not JSON, or an entry is no object; `message` says why
  };
  Outcome outcome = Outcome::Unreadable;
  // Empty when the result was unreadable.
  std::string userAddress;
  // The request the result answers; 0 when the result does not say.
  std::uint64_t requestId = 0;
  std::string message;
  std::vector<FollowingAddressRef> page;
};

// Reads a result text of the page task:
// {"followingAddresses": <the reply> or "", "userAddress", "search", "error", "requestId"}.
// Raises nothing: every failure is an outcome.
FetchedFollowingPage readFetchedFollowingPage(std::string_view resultText);

}  // namespace following_address
