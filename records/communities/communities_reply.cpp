#include "records/communities/communities_reply.h"

#include <nlohmann/json.hpp>

#include "records/communities/community_operations.h"

namespace records::communities {

void CommunityListCodec::read(records::JsonReader& in, std::vector<CommunityDto>& value) {
  value.clear();
  if (in.peek() != records::TokenKind::Array) {
    // Read as a tree and dropped, so that it fails exactly where the tree of the whole
    // reply fails: repeated names, and numbers beyond the range of a double ("1e400"),
    // which reading past the text alone lets through.
    nlohmann::ordered_json dropped;
    in.readRaw(dropped);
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
