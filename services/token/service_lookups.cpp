// The token service's lookups and the user's token preferences.
#include <limits>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/events/args.h"
#include "core/events/event_emitter.h"
#include "core/json/field_table.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/ascii_case.h"
#include "core/utils/exception_type.h"
#include "core/utils/token_keys.h"
#include "qml_bridge/debouncer.h"
#include "services/backend_calls/token_calls.h"
#include "services/token/backend_calls.h"
#include "services/token/service.h"
#include "services/token/token_events.h"
#include "services/token/token_helpers.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

// The first match in list order wins; null when the chain has no token in the list.
TokenItem firstOnChain(const std::vector<TokenItem>& tokens, std::int64_t chainId) {
  for (const auto& token : tokens)
    if (token->chainId == chainId) return token;
  return nullptr;
}

}  // namespace

void Service::queueMissingToken(const std::string& key) {
  // A key waiting for the next fetch or already being fetched is not asked for again, however
  // often a view looks it up.
  if (m_pendingMissingTokenKeys.contains(key) || m_inFlightMissingTokenKeys.contains(key)) return;
  m_pendingMissingTokenKeys.insert(key);
  // Before init() there is no debouncer; the key then just stays pending until a later fetch takes
  // it.
  if (m_missingTokensDebouncer) m_missingTokensDebouncer->call();
}

TokenItem Service::getTokenByKey(const std::string& key) {
  // Group keys stop here and never reach the missing-token queue.
  if (!isAddressTokenKey(key)) return nullptr;
  if (const auto found = m_tokensByKey.find(key); found != m_tokensByKey.end()) return found->second;
  // Keys marked unknown answer null without another fetch. The table is searched first, so a token
  // that has since arrived there is found despite the mark.
  if (m_unknownTokenKeys.contains(key)) return nullptr;
  queueMissingToken(key);
  return nullptr;
}

TokenItem Service::findTokenByChainAndAddress(std::int64_t chainId, const std::string& address) {
  // The table comes first, so a loaded native token is preferred to the built one. A miss may also
  // queue the key, even when the zero address is then answered below.
  if (TokenItem token = getTokenByKey(createTokenKey(chainId, address))) return token;
  if (asciiLower(address) == kZeroAddress) return createNativeTokenItem(chainId);
  return nullptr;
}

// A token key answered in the last step records no group: a one-token group stored
// under a cross-chain id would hide the complete group from later lookups.
std::vector<TokenItem> Service::getTokensByGroupKey(const std::string& key) {
  if (const auto group = m_tokenGroupsByKey.find(key); group != m_tokenGroupsByKey.end())
    return group->second->tokens;
  if (!isAddressTokenKey(key)) return {};
  TokenItem token = getTokenByKey(key);
  if (!token) return {};
  return {token};
}

TokenItem Service::findTokenByKeyOrGroupKey(const std::string& key) {
  // A token key ends here even when the answer is null, so the blocking call below is reached for
  // group keys only.
  if (isAddressTokenKey(key)) return getTokenByKey(key);
  if (const auto tokens = getTokensByGroupKey(key); !tokens.empty()) return tokens.front();
  if (const auto all = m_allTokensByGroupKey.find(key); all != m_allTokensByGroupKey.end() && !all->second.empty())
    return all->second.front();
  // The fetched list is not stored: each lookup of a group key that no cache knows costs a full
  // backend call on the calling thread.
  for (const auto& token : getAllTokens())
    if (token->groupKey() == key) return token;
  return nullptr;
}

TokenItem Service::getTokenByGroupKeyAndChainId(const std::string& groupKey, std::int64_t chainId) {
  // The sources go from the most specific to the built-in: the key's own group, all known tokens
  // of the group, a scan of the tokens of interest, then made-up items. A loaded token thus wins
  // over a built one.
  if (TokenItem token = firstOnChain(getTokensByGroupKey(groupKey), chainId)) return token;
  if (const auto all = m_allTokensByGroupKey.find(groupKey); all != m_allTokensByGroupKey.end())
    if (TokenItem token = firstOnChain(all->second, chainId)) return token;
  // Walks the whole table, since it is keyed by token and not by group; reached only when both
  // group tables have no token on this chain.
  for (const auto& [key, token] : m_tokensByKey)
    if (token->groupKey() == groupKey && token->chainId == chainId) return token;
  if (groupKey == kVeltrixGroupKey || groupKey == kVeltrixTestGroupKey) return createVeltrixTokenItem(chainId);
  if (groupKey == kEthNativeGroupKey || groupKey == kBscNativeGroupKey) return createNativeTokenItem(chainId);
  return nullptr;
}

std::vector<TokenItem> Service::getAllTokens() {
  try {
    const CallResult reply = calls::getAllTokens();
    if (!reply.error.empty()) throw VeltrixError("failed" + reply.error);
    // Raised inside the try, so that a failed call and a reply of the wrong shape share one log
    // line and one empty answer.
    if (!reply.result.is_array()) throw VeltrixError("unexpected response");
    return createTokenItems(records::fromTree<std::vector<TokenDto>>(reply.result));
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
    return {};
  }
}

double Service::getTokenPrice(const std::string& key) const {
  const auto found = m_tokenPrices.find(key);
  // A price in another currency counts as none: an entry stored in USD gives 0.0 once the wallet
  // currency differs, instead of a USD number shown under the new one.
  if (found == m_tokenPrices.end() || found->second.currency != getCurrency()) return 0.0;
  return found->second.price;
}

std::shared_ptr<const TokenPreferencesItem> Service::getTokenPreferences(const std::string& key) const {
  if (const auto found = m_tokenPreferences.find(key); found != m_tokenPreferences.end()) return found->second;
  auto item = std::make_shared<TokenPreferencesItem>();
  item->key = key;
  // The largest position sorts the token behind every one that has a smaller position set. Each
  // miss builds a new item, so defaults must be compared by value and not by pointer.
  item->position = std::numeric_limits<std::int64_t>::max();
  item->groupPosition = std::numeric_limits<std::int64_t>::max();
  item->visible = true;
  return item;
}

TokenPreferencesDto Service::toTokenPreferencesDto(std::string_view json, records::Mode mode) {
  return records::fromJson<TokenPreferencesDto>(json, mode);
}

void Service::fetchTokenPreferences() {
  // Raised before the call and thus also when it fails; a refresh that started earlier can then
  // tell that its preferences are older.
  ++m_preferencesGeneration;
  // Set before the call so that after a failure the text is not empty, and
  // getTokenPreferencesJson() does not ask the backend again each time.
  m_tokenPreferencesJson = "[]";
  try {
    const auto reply = backend_calls::accountsGetTokenPreferences();
    if (reply.result.is_array()) {
      m_tokenPreferencesJson = reply.result.dump();
      for (const auto& element : reply.result) {
        auto item = std::make_shared<const TokenPreferencesItem>(toTokenPreferencesDto(element.dump()));
        // std::move is only a cast here: item->key is read before the assignment empties the
        // pointer.
        m_tokenPreferences[item->key] = std::move(item);
      }
    }
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"procName", "fetchTokenPreferences"},
                           {"errName", exceptionTypeName(error)},
                           {"errDesription", error.what()}});
  }
  // Sent after a failure too, so whoever waits for the read gets an answer.
  m_events->emitEvent(kTokenPreferencesUpdated, Args());
}

std::string Service::getTokenPreferencesJson() {
  // Empty means not read yet, as a read leaves at least "[]". This first call blocks on the
  // backend and emits the update event before it returns.
  if (m_tokenPreferencesJson.empty()) fetchTokenPreferences();
  return m_tokenPreferencesJson;
}

}  // namespace token
