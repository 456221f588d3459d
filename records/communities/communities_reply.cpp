#include "records/communities/communities_reply.h"

#include <nlohmann/json.hpp>

#include "records/communities/community_operations.h"

namespace records::communities {

void CommunityListCodec::read(records::JsonReader& in, std::vector<CommunityDto>& value) {
  value.clear();
  if (in.peek() != records::TokenKind::Array) {
    // Read past with the checks of a tree (repeated names fail), as the tree of the
    // whole reply was read before.
    (void)in.readRawText();
    return;
  }
  in.beginArray();
  records::JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) {
    nlohmann::ordered_json element;
    in.readRaw(element);
    if (std::optional<CommunityDto> community = readListedCommunity(element)) value.push_back(std::move(*community));
  }
}

void CommunityListCodec::write(records::JsonWriter& out, const std::vector<CommunityDto>& value) {
  out.beginArray();
  for (const CommunityDto& community : value) CommunityCodec::write(out, community);
  out.endArray();
}

}  // namespace records::communities
