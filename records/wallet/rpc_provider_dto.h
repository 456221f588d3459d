// One RPC endpoint that serves a network, with how the client authenticates there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/enum_text.h"
#include "core/json/field_table.h"

namespace records::wallet {

// The enumerators follow the order of kTexts below, so a new kind needs its text at the same
// position and a larger array size there.
enum class RpcProviderType : std::uint8_t { EmbeddedEthRpcProxy, EmbeddedDirect, User };
enum class RpcProviderAuthType : std::uint8_t { NoAuth, BasicAuth, TokenAuth, PuzzleAuth };

}  // namespace records::wallet

// A specialization has to stand in a namespace that encloses its primary template, which is why
// records::wallet is closed before it and opened again after it.
template <>
struct EnumTexts<records::wallet::RpcProviderType> {
  static constexpr std::string_view kName = "RpcProviderType";
  // ProviderList::read also takes this array as its list of known types, comparing texts exactly:
  // "user" passes, "User" does not. Adding a text here therefore lets providers of that type
  // through to the decoder.
  static constexpr std::array<std::string_view, 3> kTexts{"embedded-eth-rpc-proxy", "embedded-direct",
                                                          "user"};
};

template <>
struct EnumTexts<records::wallet::RpcProviderAuthType> {
  static constexpr std::string_view kName = "RpcProviderAuthType";
  // Same order as RpcProviderAuthType: position 2, "token-auth", belongs to TokenAuth.
  static constexpr std::array<std::string_view, 4> kTexts{"no-auth", "basic-auth", "token-auth",
                                                          "puzzle-auth"};
};

namespace records::wallet {

// The credentials (authLogin, authPassword, authToken) are secrets: never logged.
struct RpcProviderDto {
  std::int64_t id = 0;
  std::int64_t chainId = 0;
  std::string name;
  std::string url;
  bool enableRpsLimiter = false;
  RpcProviderType type = RpcProviderType::EmbeddedEthRpcProxy;
  bool enabled = false;
  RpcProviderAuthType authType = RpcProviderAuthType::NoAuth;
  std::string authLogin;
  std::string authPassword;
  std::string authToken;
};

// The three credentials are ordinary entries of this table, so JSON written from a provider, or
// from a network that holds it, contains them. The rule against logging them covers that text too.
constexpr auto recordFields(Of<RpcProviderDto>) {
  using R = RpcProviderDto;
  return table<R>("RpcProviderDto", field("id", &R::id), field("chainId", &R::chainId),
                  field("name", &R::name), field("url", &R::url),
                  field("enableRpsLimiter", &R::enableRpsLimiter), field("type", &R::type),
                  field("enabled", &R::enabled), field("authType", &R::authType),
                  field("authLogin", &R::authLogin), field("authPassword", &R::authPassword),
                  field("authToken", &R::authToken));
}

// Decodes one provider leniently with a reader of its own. Raises ReaderError.
RpcProviderDto readRpcProviderDto(std::string_view text);

}  // namespace records::wallet
