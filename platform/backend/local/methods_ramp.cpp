// Buying crypto through on-ramp providers. The local backend offers two stand-in
// providers that sell the wallet's own tokens (ETH and USDX) on chains 1 and 10; their
// pages live under https://veltrix.invalid, a name that never resolves, so nothing
// leaves the machine. A purchase link is built per provider from the parameters the
// client sends: the destination account, the chain, the symbol and whether the
// purchase recurs, each percent-encoded into the query.
#include <QByteArray>
#include <QUrl>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/local/method_table.h"
#include "platform/backend/local/profile_db.h"
#include "platform/backend/local/token_store.h"

namespace local_backend {
namespace {

using nlohmann::ordered_json;

constexpr const char* kRampBase = "https://veltrix.invalid/ramp/";

struct Provider {
  const char* id;
  const char* name;
  const char* description;
  const char* fees;
  bool single;
  bool recurrent;
  bool needsParameters;
  std::array<const char*, 2> symbols;  // the tokens it sells, on each of its chains
};

constexpr std::array<Provider, 2> kProviders{{
    {"northwind", "Northwind Pay", "Buy with a debit or credit card in a few minutes.", "1.49% - 2.9%", true, false,
     false, {"ETH", "USDX"}},
    {"lumen", "Lumen Exchange", "Bank transfers, one at a time or every month.", "0.99%", true, true, true,
     {"ETH", nullptr}},
}};
constexpr std::array<std::int64_t, 2> kChains{1, 10};

const Provider* findProvider(const std::string& id) {
  for (const Provider& provider : kProviders)
    if (id == provider.id) return &provider;
  return nullptr;
}

// A member's text; none when it is absent or not a text.
std::string textOf(const ordered_json& object, const char* key) {
  const auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ordered_json providerEntry(const Provider& provider, TokenStore& tokens) {
  ordered_json sold = ordered_json::array();
  for (const std::int64_t chainId : kChains)
    for (const ordered_json& token : tokens.tokensOfChain(chainId))
      for (const char* symbol : provider.symbols)
        if (symbol && textOf(token, "symbol") == symbol) sold.push_back(token);
  const std::string base = kRampBase + std::string(provider.id);
  return ordered_json{{"id", provider.id},
                      {"name", provider.name},
                      {"description", provider.description},
                      {"fees", provider.fees},
                      {"logoUrl", base + "/logo.svg"},
                      {"hostname", "veltrix.invalid"},
                      {"supportsSinglePurchase", provider.single},
                      {"supportsRecurrentPurchase", provider.recurrent},
                      {"supportedChainIds", kChains},
                      {"supportedTokens", sold},
                      {"urlsNeedParameters", provider.needsParameters}};
}

// RFC 3986's unreserved characters stay, every other byte is written %XX.
std::string percentEncoded(const std::string& text) {
  return QUrl::toPercentEncoding(QByteArray::fromStdString(text)).toStdString();
}

// [] ⇐ the providers, in a fixed order.
ordered_json getCryptoOnRamps(MethodContext& c, const ordered_json&) {
  TokenStore tokens(c.profile().db());
  ordered_json providers = ordered_json::array();
  for (const Provider& provider : kProviders) providers.push_back(providerEntry(provider, tokens));
  return providers;
}

// [providerID, {"isRecurrent", "destAddress"?, "chainID"?, "symbol"?}] ⇐ the link at
// which the purchase goes on.
ordered_json getCryptoOnRampURL(MethodContext&, const ordered_json& params) {
  const std::string id = stringParam(params, 0);
  const Provider* provider = findProvider(id);
  if (!provider) throw RpcFailure(kDomainError, "unknown on-ramp provider: " + id);
  const ordered_json& asked = param(params, 1);
  if (!asked.is_object()) throw RpcFailure(kInvalidParams, "parameter 1 is not an object");
  const auto it = asked.find("isRecurrent");
  const bool recurrent = it != asked.end() && it->is_boolean() && it->get<bool>();
  if (recurrent && !provider->recurrent)
    throw RpcFailure(kDomainError, std::string(provider->name) + " sells no recurrent purchases");
  const std::string destination = textOf(asked, "destAddress");
  if (provider->needsParameters && destination.empty())
    throw RpcFailure(kDomainError, std::string(provider->name) + " needs the destination address");

  std::vector<std::string> query;
  if (!destination.empty()) query.push_back("address=" + percentEncoded(destination));
  const auto chain = asked.find("chainID");
  if (chain != asked.end() && chain->is_number_integer())
    query.push_back("chainId=" + std::to_string(chain->get<std::int64_t>()));
  const std::string symbol = textOf(asked, "symbol");
  if (!symbol.empty()) query.push_back("symbol=" + percentEncoded(symbol));
  query.push_back(std::string("recurrent=") + (recurrent ? "true" : "false"));
  std::string url = kRampBase + std::string(provider->id) + "/buy";
  for (size_t i = 0; i < query.size(); ++i) url += (i == 0 ? "?" : "&") + query[i];
  return url;
}

const MethodRegistration kRamp{
    {"wallet_getCryptoOnRamps", getCryptoOnRamps},
    {"wallet_getCryptoOnRampURL", getCryptoOnRampURL},
};

}  // namespace
}  // namespace local_backend
