// A browser bookmark: a page saved under a name, with the address of its icon, which
// only the backend fills. The url is the bookmark's identity. A bookmark deleted on some
// device comes as a deletion marker (removed, with the backend's deletion time).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::browser {

struct BookmarkDto {
  std::string name;
  std::string url;
  std::string imageUrl;
  bool removed = false;
  std::int64_t deletedAt = 0;
};

constexpr auto recordFields(Of<BookmarkDto>) {
  using R = BookmarkDto;
  return table<R>("BookmarkDto", field("name", &R::name), field("url", &R::url), field("imageUrl", &R::imageUrl),
                  field("removed", &R::removed), field("deletedAt", &R::deletedAt));
}

// The lenient read, of the backend's list and replies and of the signal's records:
// anything but an object is the empty record; texts only from strings, the flag only
// from a bool, the time only from an integer (a fraction gives 0); other members are
// ignored.
BookmarkDto toBookmarkDto(const nlohmann::ordered_json& value);

// What storing or updating sends: {"url", "name", "imageUrl": "", "removed": false,
// "deletedAt": 0}, in that order.
nlohmann::ordered_json bookmarkRequest(const std::string& url, const std::string& name);

}  // namespace records::browser
