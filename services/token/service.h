// The token service: everything the client knows about tokens (the tokens of interest
// of the active networks and their groups, every token the backend knows, the token
// lists, the user's display preferences, prices, market values and details, swap
// support per chain) and the background requests that fill it. Main thread only;
// lookups never raise.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/events/args.h"
#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "records/wallet/token_dto.h"
#include "records/wallet/token_market_values_dto.h"
#include "services/token/token_group.h"
#include "services/token/token_item.h"
#include "services/token/release_queue.h"
#include "services/token/token_events.h"
#include "services/token/token_results.h"

class EventEmitter;
class ThreadPool;
namespace bridge { class Debouncer; }
namespace network { class Service; }
namespace settings { class Service; }

namespace token {

using records::wallet::TokenDetailsDto;
using records::wallet::TokenMarketValuesDto;
using records::wallet::TokenPreferencesDto;

// The stored form of one display preference.
using TokenPreferencesItem = TokenPreferencesDto;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService);
  ~Service() override;

  // After login: the debouncers, the event subscriptions, the first refresh (with
  // all tokens) and the swap support prefetches.
  void init();
  // The application controller's tear-down step: no event reaches the service after it.
  void destroy();

  // --- lookups (service_lookups.cpp) ---
  // The token of interest under the key. A key no cache knows is queued for the
  // missing-token fetch and answers null; the token comes later with
  // "tokensListUpdated". Null for a key that is no address key.
  TokenItem getTokenByKey(const std::string& key);
  // The token of the chain and address; the native item for the zero address.
  TokenItem findTokenByChainAndAddress(std::int64_t chainId, const std::string& address);
  // The tokens of a group key, or the one token of a token key; a copy, maybe empty.
  std::vector<TokenItem> getTokensByGroupKey(const std::string& key);
  // Asks the backend for every token when no cache knows the key.
  TokenItem findTokenByKeyOrGroupKey(const std::string& key);
  // Falls back to the built-in native and Veltrix items of their group keys.
  TokenItem getTokenByGroupKeyAndChainId(const std::string& groupKey, std::int64_t chainId);
  // Every token the backend knows, fetched now (blocking); empty after a logged failure.
  std::vector<TokenItem> getAllTokens();
  // The price in the wallet currency; 0 when there is none in that currency.
  double getTokenPrice(const std::string& key) const;
  // The stored preference, or a default one (sorts last, visible), not stored.
  std::shared_ptr<const TokenPreferencesItem> getTokenPreferences(const std::string& key) const;
  // Reads the preferences from the backend, then emits "tokenPreferencesUpdated".
  void fetchTokenPreferences();
  // The last preferences reply as a JSON array text, read first when none was.
  std::string getTokenPreferencesJson();
  // Sends the preferences of a JSON array text as the whole new list and reads them back;
  // a text that is no array is refused and null elements are left out. Failures are
  // logged, never raised.
  void updateTokenPreferences(const std::string& tokenPreferencesJson);
  // The distinct group keys of the backend's mandatory tokens, in the order their tokens
  // came; empty after a logged failure.
  std::vector<std::string> getMandatoryTokenGroupKeys();
  // Raises the reader's error for a text that is no preference record. The backend's
  // preferences are read leniently, the interface's own text strictly.
  static TokenPreferencesDto toTokenPreferencesDto(std::string_view json, records::Mode mode = records::Mode::Lenient);

  // --- market data (service_prices.cpp) ---
  // The wallet currency, ASCII letters upper-cased ("USD" when none is set).
  std::string getCurrency() const;
  // The market values in the wallet currency; seven zeros when there are none in it.
  TokenMarketValuesDto getTokenMarketValues(const std::string& key) const;
  bool getTokensMarketValuesLoading() const { return m_tokensPricesLoading || m_tokensMarketValuesLoading; }
  bool getHasMarketValuesCache() const { return m_hasMarketValuesCache && m_hasPriceValuesCache; }
  // A price that came from elsewhere (a route answer), in the wallet currency; true
  // when it changed the table.
  bool setTokenPrice(const std::string& key, double price);

  // --- details (service_details.cpp) ---
  TokenDetailsDto getTokenDetails(const std::string& key) const;
  bool getTokensDetailsLoading() const { return m_tokensDetailsLoading; }

  // --- refresh (service_refresh.cpp) ---
  // Requests a refresh of the tokens of interest and preferences, and of all tokens
  // when asked; a burst costs one running task and one re-fire.
  void refreshTokens(bool fetchAllTokens);
  // Asks for market values and prices through the market data debouncer.
  void refreshMarketData();
  // Merges the items into the groups and rebuilds the sorted group list.
  void addTokensToGroups(const std::vector<TokenItem>& items);

  // --- token lists (service_lists.cpp) ---
  void fetchAllTokenLists();
  const std::vector<TokenListItem>& tokenLists() const { return m_tokenLists; }
  bool tokenListsLoading() const { return m_tokenListsLoading; }

  // --- token groups (service_groups.cpp) ---
  void fetchAllTokenGroups();
  void buildGroupsForChain(std::int64_t chainId);
  void buildGroupsForChainTo(std::int64_t chainId);
  const std::vector<TokenGroup>& allTokenGroups() const { return m_allTokenGroups; }
  bool allTokenGroupsLoading() const { return m_allTokenGroupsLoading; }
  const std::vector<TokenGroup>& tokenGroupsForChain() const { return m_tokenGroupsForChain; }
  const std::vector<TokenGroup>& tokenGroupsForChainTo() const { return m_tokenGroupsForChainTo; }

  // --- missing tokens (service_missing.cpp) ---
  // The missing-token debouncer's callback: one task for every pending key.
  void fetchMissingTokens();

  // --- swap support (service_swap.cpp) ---
  // From the table; a miss asks the backend (blocking) and stores its answer, false
  // after a failure.
  bool isChainSupportedForSwapViaParaswap(std::int64_t chainId);
  bool isChainSupportedForSwapViaLiFi(std::int64_t chainId);
  void prefetchParaswapSupport();
  void prefetchLiFiSupport();

  // --- market data cycle (service_prices.cpp) ---
  // The market data debouncer's callback: starts the market values and the prices task.
  void fetchMarketValuesAndPrices();
  void setMarketDataLoading(bool pricesLoading, bool marketValuesLoading);

  // --- historical data (service_details.cpp) ---
  // One task per call; the answer comes as "tokenHistoricalDataLoaded".
  void getHistoricalDataForToken(const std::string& tokenKey, const std::string& currency, std::int64_t range);

  // --- the tables, for the modules that list them ---
  const std::vector<TokenGroup>& tokenGroups() const { return m_tokenGroups; }
  const TokenGroupTable& tokenGroupsByKey() const { return m_tokenGroupsByKey; }
  const TokensByKey& tokensByKey() const { return m_tokensByKey; }
  const TokenListsByGroupKey& allTokensByGroupKey() const { return m_allTokensByGroupKey; }
  // Waits until the caches a refresh replaced are released (tests, benchmarks).
  void drainReleases() { m_releases.drain(); }

 public slots:
  void tokensMarketValuesRetrieved(const QString& response);
  void tokensDetailsRetrieved(const QString& response);
  void tokensPricesRetrieved(const QString& response);
  void tokenHistoricalDataResolved(const QString& response);
  void onAsyncRefreshTokensDone(const QString& response);
  void onAsyncFetchAllTokenListsDone(const QString& response);
  void onAsyncFetchMissingTokensDone(const QString& response);
  void onAsyncBuildGroupsForChainDone(const QString& response);
  void onAsyncBuildGroupsForChainToDone(const QString& response);
  void onAsyncFetchAllTokenGroupsDone(const QString& response);
  void prefetchParaswapSupportRetrieved(const QString& response);
  void prefetchLiFiSupportRetrieved(const QString& response);

 private:
  struct PriceEntry {
    double price = 0;
    // The currency the price was asked in, upper case.
    std::string currency;
  };
  struct MarketValuesEntry {
    TokenMarketValuesDto values;
    std::string currency;
  };

  void queueMissingToken(const std::string& key);
  template <class Arg>
  void startTask(Arg& arg, void (*body)(std::string_view), const char* slot);
  void startRefreshTask(std::int64_t requestId, bool fetchAllTokens);
  void startTokenListsTask();
  void startDetailsTask();
  void buildGroupsForSlot(std::int64_t chainId, bool toSlot);
  void takeGroupsForSlot(const QString& response, bool toSlot);
  bool swapSupport(std::int64_t chainId, bool lifi);
  void prefetchSwapSupport(bool lifi);
  void takeSwapSupport(const QString& response, bool lifi);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<bridge::Debouncer> m_marketDataDebouncer;
  std::unordered_map<std::int64_t, bool> m_paraswapSupportByChainId;
  std::unordered_map<std::int64_t, bool> m_lifiSupportByChainId;
  TokensByKey m_tokensByKey;
  std::unordered_set<std::string> m_unknownTokenKeys;
  std::unordered_set<std::string> m_pendingMissingTokenKeys;
  std::unordered_set<std::string> m_inFlightMissingTokenKeys;
  std::shared_ptr<bridge::Debouncer> m_missingTokensDebouncer;
  TokenGroupTable m_tokenGroupsByKey;
  std::vector<TokenGroup> m_tokenGroups;
  TokenListsByGroupKey m_allTokensByGroupKey;
  std::vector<TokenGroup> m_tokenGroupsForChain;
  std::vector<TokenGroup> m_tokenGroupsForChainTo;
  std::vector<TokenGroup> m_allTokenGroups;
  std::vector<TokenListItem> m_tokenLists;
  bool m_allTokenGroupsLoading = false;
  bool m_tokenListsLoading = false;
  std::int64_t m_tokenGroupsForChainId = 0;
  std::int64_t m_tokenGroupsForChainToId = 0;
  std::unordered_map<std::string, TokenDetailsDto> m_tokenDetails;
  std::unordered_map<std::string, MarketValuesEntry> m_tokenMarketValues;
  std::unordered_map<std::string, PriceEntry> m_tokenPrices;
  std::unordered_map<std::string, std::shared_ptr<const TokenPreferencesItem>> m_tokenPreferences;
  std::string m_tokenPreferencesJson;
  bool m_tokensDetailsLoading = true;
  bool m_tokensPricesLoading = true;
  bool m_tokensMarketValuesLoading = true;
  bool m_hasMarketValuesCache = false;
  bool m_hasPriceValuesCache = false;
  std::int64_t m_refreshRequestCount = 0;
  bool m_refreshInFlight = false;
  std::int64_t m_refreshRunningRequestId = 0;
  std::int64_t m_tokenListsRequestCount = 0;
  bool m_tokenListsInFlight = false;
  std::int64_t m_tokenListsRunningRequestId = 0;
  bool m_refreshFetchAllPending = false;
  bool m_refreshFetchAllRunning = false;
  // Raised each time the preferences are stored or read anew on the main thread; the
  // running refresh keeps the value it started at, so that its answer, read before the
  // user's change, does not put the earlier preferences back.
  std::int64_t m_preferencesGeneration = 0;
  std::int64_t m_refreshPreferencesGeneration = 0;
  bool m_destroyed = false;
  // Where replaced caches go to be freed; after the caches, so it joins first.
  ReleaseQueue m_releases;
  // Last: its handlers go before what they use.
  EventSubscriptions m_subscriptions;
};

}  // namespace token
