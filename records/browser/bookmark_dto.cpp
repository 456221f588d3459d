#include "records/browser/bookmark_dto.h"

namespace records::browser {

BookmarkDto toBookmarkDto(const nlohmann::ordered_json& value) { return fromTree<BookmarkDto>(value); }

}  // namespace records::browser
