/*
 * Reads the page task's result text into an outcome plus whatever could be read. The checks run in
 * a fixed order: backend error first, then a missing reply, then a missing result, and only then
 * the entries. An exception on the way discards what was gathered so far, so a half-read page
 * never gets out.
 */
#include "services/following_address/following_address_dto.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace following_address {

namespace {

using nlohmann::ordered_json;
using records::tree::textOf;

// Space, tab, vertical tab, carriage return, line feed and form feed only.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\v\r\n\f") == std::string::npos; }

// One entry of a page; an entry that is no object fails the whole page.
FollowingAddressRef toFollowingAddressDto(const ordered_json& entry) {
  // The throw is caught in readFetchedFollowingPage, where one bad entry makes the whole result
  // unreadable.
  if (!entry.is_object()) throw std::invalid_argument(std::string("a followed address is not an object but ") + entry.type_name());
  auto dto = std::make_shared<FollowingAddressDto>();
  dto->address = textOf(entry, "address");
  // Tags that are not text are dropped one by one: ["a", 5, "b"] gives "a" and "b".
  if (const auto tags = entry.find("tags"); tags != entry.end() && tags->is_array())
    for (const auto& tag : *tags)
      if (tag.is_string()) dto->tags.push_back(tag.get<std::string>());
  dto->ensName = textOf(entry, "ensName");
  if (const auto kept = entry.find("records"); kept != entry.end()) dto->records = records::dumpText(*kept);
  dto->avatar = textOf(entry, "avatar");
  return dto;
}

}  // namespace

FetchedFollowingPage readFetchedFollowingPage(std::string_view resultText) {
  using Outcome = FetchedFollowingPage::Outcome;
  FetchedFollowingPage fetched;
  try {
    const ordered_json result = records::treeFromText(resultText);
    // Points into the parsed tree, as does the page pointer below, so both are valid only while
    // that tree lives.
    const ordered_json* reply = nullptr;
    if (result.is_object()) {
      if (const auto it = result.find("followingAddresses"); it != result.end()) reply = &*it;
      fetched.userAddress = textOf(result, "userAddress");
      fetched.message = textOf(result, "error");
      if (const auto id = result.find("requestId"); id != result.end() && id->is_number_unsigned())
        fetched.requestId = id->get<std::uint64_t>();
    }
    // Must come before the reply is looked at: a failed task leaves "" as the reply, which would
    // otherwise be taken for a missing result.
    if (!blank(fetched.message)) {
      fetched.outcome = Outcome::BackendError;
      return fetched;
    }
    fetched.message.clear();
    if (!reply || reply->is_null()) {
      fetched.outcome = Outcome::NoReply;
      return fetched;
    }
    const ordered_json* page = nullptr;
    if (reply->is_object())
      if (const auto it = reply->find("result"); it != reply->end()) page = &*it;
    if (!page || page->is_null()) {
      fetched.outcome = Outcome::NoResult;
      return fetched;
    }
    // Another kind of result than a list is an empty page.
    if (page->is_array())
      for (const auto& entry : *page) fetched.page.push_back(toFollowingAddressDto(entry));
    fetched.outcome = Outcome::Page;
  } catch (const std::exception& error) {
    // Also clears the user address and sets the request id back to 0, and the default outcome is
    // Unreadable.
    fetched = FetchedFollowingPage{};
    fetched.message = error.what();
  }
  return fetched;
}

}  // namespace following_address
