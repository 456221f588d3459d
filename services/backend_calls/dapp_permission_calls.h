// Backend calls of the browser's dapp permissions. Any thread; no state;
// RpcException let through.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/field_table.h"

namespace records::rpc {
struct RpcResponse;
}

namespace backend_calls {

// The permissions a dapp (by name) holds for a wallet address.
struct DappPermissionsEntry {
  std::string dapp;
  std::string address;
  std::vector<std::string> permissions;
};

constexpr auto recordFields(records::Of<DappPermissionsEntry>) {
  using R = DappPermissionsEntry;
  return records::table<R>("DappPermissionsEntry", records::field("dapp", &R::dapp),
                           records::field("address", &R::address), records::field("permissions", &R::permissions));
}

// "permissions_addDappPermissions" with [entry]; a null entry is sent as [null].
records::rpc::RpcResponse addDappPermissions(const std::shared_ptr<DappPermissionsEntry>& entry);
// "permissions_deleteDappPermissionsByNameAndAddress" with [dapp, address]
records::rpc::RpcResponse deleteDappPermissionsByNameAndAddress(std::string_view dapp, std::string_view address);

}  // namespace backend_calls
