// The token refresh: request generations on the main thread, the assembly on a
// worker, the finished caches taken over by reference.
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "qml_bridge/debouncer.h"
#include "services/token/async_tasks.h"
#include "services/token/service_start.h"
#include "services/token/token_events.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

// The caches an accepted refresh replaced, on their way to the release queue.
struct ReplacedCaches {
  TokensByKey tokensByKey;
  TokenGroupTable tokenGroupsByKey;
  std::vector<TokenGroup> tokenGroups;
  TokenListsByGroupKey allTokensByGroupKey;
};

}  // namespace

void Service::startRefreshTask(std::int64_t requestId, bool fetchAllTokens) {
  AsyncRefreshTokensTaskArg arg;
  arg.requestId = requestId;
  arg.fetchAllTokens = fetchAllTokens;
  m_refreshPreferencesGeneration = m_preferencesGeneration;
  startTask(arg, asyncRefreshTokensTask, "onAsyncRefreshTokensDone");
}

void Service::refreshTokens(bool fetchAllTokens) {
  if (fetchAllTokens) m_refreshFetchAllPending = true;
  ++m_refreshRequestCount;
  if (m_refreshInFlight) return;
  m_refreshInFlight = true;
  m_refreshRunningRequestId = m_refreshRequestCount;
  m_refreshFetchAllRunning = m_refreshFetchAllPending;
  m_refreshFetchAllPending = false;
  startRefreshTask(m_refreshRequestCount, m_refreshFetchAllRunning);
}

void Service::onAsyncRefreshTokensDone(const QString& response) {
  BRIDGE_SLOT {
    std::shared_ptr<RefreshTokensResult> result = takeTaskResult<RefreshTokensResult>(response);
    if (m_destroyed) return;
    const std::int64_t completedGen = result ? result->requestId : m_refreshRunningRequestId;
    if (completedGen < m_refreshRequestCount) {
      m_refreshRunningRequestId = m_refreshRequestCount;
      kLog.debug("dropping stale async refresh tokens response; re-firing newest", {{"completedGen", completedGen}});
      const bool fetchAll = m_refreshFetchAllPending || m_refreshFetchAllRunning;
      m_refreshFetchAllPending = false;
      m_refreshFetchAllRunning = fetchAll;
      startRefreshTask(m_refreshRequestCount, fetchAll);
      m_releases.release(std::move(result));
      return;
    }
    m_refreshInFlight = false;
    if (!result) return;
    if (!result->error.empty()) {
      kLog.error("async refresh tokens failed", {{"errDescription", result->error}});
      return;
    }
    // The old tables are swapped out and freed on the release queue's thread. They are
    // handed over once the handlers of the events below have run: while that thread
    // freed them beside the rest of this slot, the main thread's share of it rose from
    // about 0.1 ms to 4 to 10 ms at a high load.
    auto replaced = std::make_shared<ReplacedCaches>();
    if (result->tokensCount < 1 && !m_tokenGroupsByKey.empty()) {
      kLog.debug("ignoring empty tokens-of-interest refresh; keeping existing token groups cache");
    } else {
      replaced->tokensByKey.swap(m_tokensByKey);
      replaced->tokenGroupsByKey.swap(m_tokenGroupsByKey);
      replaced->tokenGroups.swap(m_tokenGroups);
      m_tokensByKey = std::move(result->tokensByKey);
      m_tokenGroupsByKey = std::move(result->tokenGroupsByKey);
      m_tokenGroups = std::move(result->tokenGroups);
      m_unknownTokenKeys.clear();
    }
    // Preferences stored or read since the task started are newer than the ones it read:
    // those stay, and only the tokens of this answer are taken in.
    const bool preferencesCurrent = m_refreshPreferencesGeneration == m_preferencesGeneration;
    if (preferencesCurrent) {
      m_tokenPreferencesJson = std::move(result->tokenPreferencesJson);
      for (auto& preference : result->tokenPreferences) {
        std::string key = preference->key;
        m_tokenPreferences.insert_or_assign(std::move(key), std::move(preference));
      }
    } else {
      kLog.debug("keeping the token preferences stored or read since the refresh started");
    }
    if (result->allTokensCount < 1 && !m_allTokensByGroupKey.empty()) {
      kLog.debug("ignoring empty all-tokens refresh; keeping existing all tokens cache");
    } else {
      replaced->allTokensByGroupKey.swap(m_allTokensByGroupKey);
      m_allTokensByGroupKey = std::move(result->allTokensByGroupKey);
    }
    if (m_marketDataDebouncer) m_marketDataDebouncer->call();
    startDetailsTask();
    m_events->emitEvent(kTokensListUpdated, Args());
    // The rows made with the list that its handlers did not take (a group whose former
    // row stays) are freed off the main thread too.
    auto leftovers = takeLeftoverShownRows(m_tokenGroups);
    if (preferencesCurrent) m_events->emitEvent(kTokenPreferencesUpdated, Args());
    m_releases.release(std::move(replaced));
    m_releases.release(std::move(result));
    m_releases.release(std::move(leftovers));
  };
}

void Service::refreshMarketData() {
  if (m_marketDataDebouncer) m_marketDataDebouncer->call();
}

void Service::addTokensToGroups(const std::vector<TokenItem>& items) {
  const std::size_t before = m_tokenGroupsByKey.size();
  buildTokenGroups(items, m_tokenGroupsByKey);
  // The sorted list holds every group of the table already; only the groups these items
  // made are new: they are sorted alone and merged in. Sorting the whole list again for a
  // few fetched tokens held the main thread for about 190 ms with 100,000 groups.
  if (m_tokenGroups.size() != before) {
    m_tokenGroups = sortedByKey(m_tokenGroupsByKey);
    return;
  }
  const auto byKey = [](const TokenGroup& a, std::string_view key) { return a->key() < key; };
  std::vector<TokenGroup> made;
  for (const auto& item : items) {
    const std::string_view key = item->groupKey();
    const auto at = std::lower_bound(m_tokenGroups.begin(), m_tokenGroups.end(), key, byKey);
    if (at == m_tokenGroups.end() || (*at)->key() != key) made.push_back(m_tokenGroupsByKey.at(key));
  }
  sortTokenGroupsByKey(made);
  made.erase(std::unique(made.begin(), made.end()), made.end());
  const auto middle = m_tokenGroups.insert(m_tokenGroups.end(), made.begin(), made.end());
  std::inplace_merge(m_tokenGroups.begin(), middle, m_tokenGroups.end(),
                     [](const TokenGroup& a, const TokenGroup& b) { return a->key() < b->key(); });
}

}  // namespace token
