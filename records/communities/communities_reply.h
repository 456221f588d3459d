// The reply of the communities call read straight from its text: the envelope's
// members, with "result" read community by community, so that only one community's
// tree is held at a time instead of a tree of the whole reply.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/field_table.h"
#include "core/rpc/rpc_error.h"
#include "records/communities/community_dto.h"

namespace records::communities {

// "result" as parseCommunities reads it from a tree: null or no array gives none, a
// community that fails to read is skipped with a warning. Categories are not yet
// marked collapsed.
struct CommunityListCodec {
  static void read(records::JsonReader& in, std::vector<CommunityDto>& value);
  static void write(records::JsonWriter& out, const std::vector<CommunityDto>& value);
};

struct CommunitiesReply {
  std::string jsonrpc;
  std::vector<CommunityDto> result;
  std::int64_t id = 0;
  std::shared_ptr<records::rpc::RpcError> error;
  bool hasResult = false;
};

constexpr auto recordFields(records::Of<CommunitiesReply>) {
  using R = CommunitiesReply;
  return records::table<R>("RpcResponse", records::field("jsonrpc", &R::jsonrpc),
                           records::field("result", &R::result, CommunityListCodec{}).notingPresence(&R::hasResult),
                           records::field("id", &R::id), records::field("error", &R::error));
}

}  // namespace records::communities
