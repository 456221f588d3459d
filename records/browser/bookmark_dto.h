// A browser bookmark as the "messages.new" signal carries it; the bookmarks service
// extends it with its fields.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::browser {

struct BookmarkDto {};

constexpr auto recordFields(Of<BookmarkDto>) { return table<BookmarkDto>("BookmarkDto"); }

BookmarkDto toBookmarkDto(const nlohmann::ordered_json& value);

}  // namespace records::browser
