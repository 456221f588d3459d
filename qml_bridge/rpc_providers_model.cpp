/*
 * Builds the role table through which a list model reads RPC provider rows, turning the two enum
 * fields into texts on each read.
 */
#include "qml_bridge/rpc_providers_model.h"

#include <cstddef>

namespace bridge {

namespace {

using records::wallet::RpcProviderDto;

// The kind's text, or the empty text for a value no text stands for.
template <class Kind>
QVariant kindText(Kind kind) {
  const auto& texts = EnumTexts<Kind>::kTexts;
  const auto index = static_cast<std::size_t>(kind);
  // The unsigned cast makes a negative value a huge index, so this one test covers both ends: with
  // two texts, 2 gives the empty text.
  if (index >= texts.size()) return QString();
  return QString::fromLatin1(texts[index].data(), qsizetype(texts[index].size()));
}

}  // namespace

const RoleTable<RpcProviderDto>& rpcProviderRoles() {
  // Entries take their role numbers by position, so providerType, the sixth, is 262; an entry put
  // in earlier shifts it.
  static const RoleTable<RpcProviderDto> table{
      role<&RpcProviderDto::chainId>("chainId"),
      role<&RpcProviderDto::id>("id"),
      role<&RpcProviderDto::name>("name"),
      role<&RpcProviderDto::url>("url"),
      role<&RpcProviderDto::enableRpsLimiter>("isRpsLimiterEnabled"),
      role("providerType", +[](const RpcProviderDto& p) { return kindText(p.type); }),
      role<&RpcProviderDto::enabled>("isEnabled"),
      role("authType", +[](const RpcProviderDto& p) { return kindText(p.authType); }),
      role<&RpcProviderDto::authLogin>("authLogin"),
      role<&RpcProviderDto::authPassword>("authPassword"),
      role<&RpcProviderDto::authToken>("authToken"),
  };
  return table;
}

}  // namespace bridge
