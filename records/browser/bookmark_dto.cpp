/*
 * Reads a bookmark from a JSON tree and builds the object that is sent to store one.
 */
#include "records/browser/bookmark_dto.h"

#include <nlohmann/json.hpp>

#include "records/messages/tree_values.h"

namespace records::browser {

using nlohmann::ordered_json;

BookmarkDto toBookmarkDto(const ordered_json& value) {
  BookmarkDto bookmark;
  if (!value.is_object()) return bookmark;
  bookmark.name = tree::textOf(value, "name");
  bookmark.url = tree::textOf(value, "url");
  bookmark.imageUrl = tree::textOf(value, "imageUrl");
  bookmark.removed = tree::flagOf(value, "removed");
  bookmark.deletedAt = tree::integerOf(value, "deletedAt");
  return bookmark;
}

// Each inner pair starts with a string, which makes the list an object rather than an array, and
// ordered_json keeps the members in this order.
ordered_json bookmarkRequest(const std::string& url, const std::string& name) {
  return ordered_json{{"url", url}, {"name", name}, {"imageUrl", ""}, {"removed", false}, {"deletedAt", 0}};
}

}  // namespace records::browser
