// What the bookmarks service announces of the bookmark changes that reach the backend
// from the profile's other devices.
#pragma once

#include <string>

#include "core/events/args.h"
#include "core/events/event.h"
#include "records/browser/bookmark_dto.h"

namespace bookmarks {

struct BookmarkArgs : Args {
  records::browser::BookmarkDto bookmark;
};

struct BookmarkRemovedArgs : Args {
  std::string url;
};

inline constexpr Event<BookmarkArgs> kBookmarkAdded{"bookmarkAdded"};
inline constexpr Event<BookmarkArgs> kBookmarkUpdated{"bookmarkUpdated"};
inline constexpr Event<BookmarkRemovedArgs> kBookmarkRemoved{"bookmarkRemoved"};

}  // namespace bookmarks
