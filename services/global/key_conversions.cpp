/*
 * Forwards key conversions and alias lookups to the backend calls. Three conversions share
 * convertedKey(), which gets the export's name along with its function; aliasOf() inspects the
 * answer itself, since a refusal arrives in the same string as an alias.
 */
#include "services/global/key_conversions.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "services/backend_calls/accounts_calls.h"

namespace global {

namespace backend = backend_calls;

std::string toCompressedPk(std::string_view publicKey) { return backend::toCompressedPk(publicKey); }

std::string toDecompressedPk(std::string_view compressedKey) {
  return backend::convertedKey("decompressPk", &backend::decompressPk, compressedKey);
}

std::string toDecompressedCommunityKey(std::string_view publicKey) {
  return backend::convertedKey("decompressCommunityKey", &backend::decompressCommunityKey, publicKey);
}

std::string toCompressedCommunityKey(std::string_view publicKey) {
  return backend::convertedKey("compressCommunityKey", &backend::compressCommunityKey, publicKey);
}

std::string aliasOf(std::string_view publicKey) {
  static const vlog::Logger kLog{"rpc-accounts"};
  std::string alias = backend::generateAlias(publicKey).result.get<std::string>();
  // The export answers the alias as plain text, a refusal as {"error": ...}.
  if (alias.starts_with('{')) {
    // A leading brace alone is no refusal: text that does not parse to an object with an "error"
    // member is returned as the alias.
    const auto tree = records::treeOrDiscarded(alias);
    if (tree.is_object() && tree.contains("error")) {
      // An error that is not a string is dumped as JSON text, so the log and the exception still
      // carry it.
      const std::string error =
          tree["error"].is_string() ? tree["error"].get<std::string>() : records::dumpText(tree["error"]);
      kLog.error("error doing rpc request", {{"methodName", "generateAlias"}, {"errDescription", error}});
      throw RpcException("generateAlias: " + error);
    }
  }
  return alias;
}

}  // namespace global
