// Typed results of the community service's tasks on a request to join and on a
// member: the key fields, the backend's whole reply and the error, delivered as
// one JSON object of these four members (no "$type": results carry no type tags).
//   deliverTaskResult(arg, CommunityRequestResult{communityId, requestId, reply, ""});
#pragma once

#include <string>

#include "core/rpc/rpc_response.h"

struct CommunityRequestResult {
  std::string communityId;
  std::string requestId;
  records::rpc::RpcResponse response;
  std::string error;
};

struct CommunityMemberResult {
  std::string communityId;
  std::string pubKey;
  records::rpc::RpcResponse response;
  std::string error;
};

// {"communityId","requestId","response":{"jsonrpc","result","id","error"},"error"}; the
// member result the same with "pubKey".
std::string taskResultText(const CommunityRequestResult& result);
std::string taskResultText(const CommunityMemberResult& result);
