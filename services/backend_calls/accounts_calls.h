// The accounts backend calls: conversions between the forms of a public key, a
// chat key's alias, accounts derived from a recovery phrase, and adding, updating
// and deleting wallet accounts and keypairs. They keep no state and run on any
// thread; none logs (the requests carry passwords and phrases).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/rpc/rpc_response.h"

namespace backend_calls {

using records::rpc::RpcResponse;

// The key conversions answer the converted key as a JSON string in `result`, or a
// refusal in `error` (only its message filled). A reply that is JSON without an
// "error" member raises ValueError.
RpcResponse compressPk(std::string_view publicKey);
// A key of "0x04" and 128 hexadecimal digits is returned as it is, without a call.
RpcResponse decompressPk(std::string_view chatKey);
RpcResponse decompressCommunityKey(std::string_view key);
RpcResponse compressCommunityKey(std::string_view key);

// The alias of a chat key as a JSON string; a refusal leaves its text as the alias.
RpcResponse generateAlias(std::string_view publicKey);
// The export's reply parsed; a reply that is not JSON raises.
RpcResponse createAccountFromMnemonicAndDeriveAccountsForPaths(std::string_view mnemonic,
                                                               const std::vector<std::string>& paths);

// The public keys and addresses under the paths of an extended public key, read as
// a JSON-RPC reply; a reply that does not decode is logged ("rpc-accounts") and
// raised as RpcException.
RpcResponse deriveAccountsPublicInfoFromExtendedPublicKeyForPaths(std::string_view extendedPublicKey,
                                                                  const std::vector<std::string>& paths);

// The wallet account as the two account calls send it.
struct AccountFields {
  std::string name;
  std::string address;
  std::string path;
  std::string publicKey;
  std::string keyUid;
  std::string accountType;
  std::string colorId;
  std::string emoji;
  bool hidden = false;
};

// JSON-RPC: the backend's error arrives as RpcException.
RpcResponse addAccount(std::string_view password, const AccountFields& account);
RpcResponse updateAccount(const AccountFields& account, bool walletDefault, bool chatDefault);
RpcResponse getAddressDetails(std::string_view address, const std::vector<std::uint64_t>& chainIds);
RpcResponse deleteKeypair(std::string_view keyUid, std::string_view password);

// A key conversion that never fails: a refusal writes "error <name>: " and the
// message, a raised error "error: `<name>` " with its type and message, both to
// standard output, and gives "".
std::string convertedKey(std::string_view name, RpcResponse (*convert)(std::string_view), std::string_view key);
// The compressed chat key of a public key, or "".
std::string toCompressedPk(std::string_view publicKey);
// A community key in its other compressed form: a compressed chat key becomes the
// compressed community key, anything else the compressed chat key.
std::string switchCommunityKeyCompression(std::string_view key);

}  // namespace backend_calls
