// The view's requests: token groups per chain and of all chains, token lookups,
// historical market data, swap support and the token lists.
#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/utils/enum_text.h"
#include "modules/wallet_section/all_tokens/io_interface.h"
#include "modules/wallet_section/all_tokens/view.h"
#include "records/wallet/token_item_obj.h"
#include "records/wallet/token_type.h"

namespace all_tokens {

namespace {

const vlog::Logger kLog{"token-service"};

// ordered_json keeps the fields in the order written here, where the plain json type would sort
// them by name.
std::string tokenJson(const records::wallet::TokenItemObj& token) {
  const nlohmann::ordered_json json{{"key", token.key()},
                                    {"groupKey", token.groupKey()},
                                    {"crossChainId", token.crossChainId()},
                                    {"address", token.address()},
                                    {"name", token.name()},
                                    {"symbol", token.symbol()},
                                    {"decimals", token.decimals},
                                    {"chainId", token.chainId},
                                    {"logoUri", token.logoUri()},
                                    {"customToken", token.customToken},
                                    {"communityId", token.communityData().id},
                                    {"type", logTextOrEmpty(token.type)}};
  // Without an indent argument the whole object comes out as one line of text.
  return json.dump();
}

// A chain id below 1 names no chain: refused before the loading flag is raised, as no
// answer would ever clear it.
bool validChain(qlonglong chainId) {
  if (chainId >= 1) return true;
  kLog.warn("invalid chainId", {{"chainId", std::int64_t(chainId)}});
  return false;
}

}  // namespace

QStringList View::groupKeysOf(const QString& mandatoryGroupKeysString) const {
  // The empty case needs its own return: splitting an empty QString gives a list holding one empty
  // key, not an empty list.
  if (mandatoryGroupKeysString.isEmpty()) return delegate().getMandatoryTokenGroupKeys();
  // Empty parts are kept, so "a$$b" gives the keys a and b, while "a$$" gives a and an empty key.
  return mandatoryGroupKeysString.split(QStringLiteral("$$"));
}

// The keys are stored before the chain check, so a call with chain id 0 replaces the pinned keys,
// logs a warning and stops there. For a valid chain the flag goes up before the module is asked:
// an answer arriving during that call then finds a flag to clear, instead of one raised after it
// that would stay set.
void View::buildGroupsForChain(qlonglong chainId, const QString& mandatoryGroupKeysString) {
  BRIDGE_SLOT {
    m_pinnedGroupKeysForChain = groupKeysOf(mandatoryGroupKeysString);
    if (!validChain(chainId)) return;
    raise(m_groupsForChainLoading, &View::groupsForChainLoadingChanged);
    delegate().buildGroupsForChain(chainId);
  };
}

// Takes the same steps as buildGroupsForChain on its own key list and flag, so both requests can
// be pending at once and clearing one flag leaves the other up.
void View::buildGroupsForChainTo(qlonglong chainId, const QString& mandatoryGroupKeysString) {
  BRIDGE_SLOT {
    m_pinnedGroupKeysForChainTo = groupKeysOf(mandatoryGroupKeysString);
    if (!validChain(chainId)) return;
    raise(m_groupsForChainToLoading, &View::groupsForChainToLoadingChanged);
    delegate().buildGroupsForChainTo(chainId);
  };
}

// Raises no loading flag. The key list is shared with requestAllChainsTokenGroups, so the later of
// the two calls decides it.
void View::fetchAllChainsTokenGroups(const QString& mandatoryGroupKeysString) {
  BRIDGE_SLOT {
    m_pinnedGroupKeysAllChains = groupKeysOf(mandatoryGroupKeysString);
    delegate().fetchAllChainsTokenGroups();
  };
}

// The C++ entry beside the QML slot above: it takes the keys already split and has the same
// fallback to the mandatory ones.
void View::requestAllChainsTokenGroups(const QStringList& pinnedGroupKeys) {
  m_pinnedGroupKeysAllChains = pinnedGroupKeys.isEmpty() ? delegate().getMandatoryTokenGroupKeys() : pinnedGroupKeys;
  delegate().fetchAllChainsTokenGroups();
}

// An unknown key gives an empty text rather than an empty JSON object, so the caller must test for
// that before parsing.
QString View::getTokenByKeyOrGroupKeyFromAllTokens(const QString& key) {
  BRIDGE_SLOT {
    const TokenRef token = delegate().getTokenByKeyOrGroupKeyFromAllTokens(key);
    return token ? QString::fromStdString(tokenJson(*token)) : QString();
  };
}

// Shares one flag with the by-range request below. It is no counter: a second request while one is
// pending emits no new signal, and the first clear lowers it for both.
void View::getHistoricalDataForToken(const QString& tokenKey, const QString& currency) {
  BRIDGE_SLOT {
    raise(m_marketHistoryIsLoading, &View::marketHistoryIsLoadingChanged);
    delegate().getHistoricalDataForToken(tokenKey, currency);
  };
}

void View::getHistoricalDataForTokenByRange(const QString& tokenKey, const QString& currency, qlonglong range) {
  BRIDGE_SLOT {
    raise(m_marketHistoryIsLoading, &View::marketHistoryIsLoadingChanged);
    delegate().getHistoricalDataForTokenByRange(tokenKey, currency, range);
  };
}

void View::loadTokenLists() {
  BRIDGE_SLOT {
    raise(m_tokenListsLoading, &View::tokenListsLoadingChanged);
    delegate().loadTokenLists();
  };
}

// The chain id goes on unchecked, even below 1: no loading flag is raised here that an answer
// would have to clear.
bool View::isChainSupportedForSwapViaParaswap(qlonglong chainId) {
  BRIDGE_SLOT { return delegate().isChainSupportedForSwapViaParaswap(chainId); };
}

bool View::isChainSupportedForSwapViaLiFi(qlonglong chainId) {
  BRIDGE_SLOT { return delegate().isChainSupportedForSwapViaLiFi(chainId); };
}

}  // namespace all_tokens
