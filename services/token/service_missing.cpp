// Tokens that lookups asked for and no cache held: fetched together, merged into the
// tables and groups; keys the backend does not know are remembered until the next
// refresh.
#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/json/field_table.h"
#include "core/log/log.h"
#include "core/tasks/task_result.h"
#include "records/wallet/token_slot_responses.h"
#include "records/wallet/token_task_args.h"
#include "services/token/async_tasks.h"
#include "services/token/service_start.h"
#include "services/token/token_events.h"
#include "services/token/token_helpers.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

}  // namespace

// Moves the whole pending set into the in-flight set and sends it as one task. The task names its
// answer slot by text, so renaming onAsyncFetchMissingTokensDone means changing the string here
// too.
void Service::fetchMissingTokens() {
  std::vector<std::string> keys(m_pendingMissingTokenKeys.begin(), m_pendingMissingTokenKeys.end());
  // The keys are copied here because the vector itself is moved into the task argument below.
  m_inFlightMissingTokenKeys.insert(keys.begin(), keys.end());
  m_pendingMissingTokenKeys.clear();
  if (keys.empty()) return;
  records::wallet::AsyncFetchMissingTokensTaskArg arg;
  arg.keys = std::move(keys);
  startTask(arg, asyncFetchMissingTokensTask, "onAsyncFetchMissingTokensDone");
}

void Service::onAsyncFetchMissingTokensDone(const QString& response) {
  BRIDGE_SLOT {
    records::wallet::FetchMissingTokensResponse answer;
    try {
      answer = records::fromJson<records::wallet::FetchMissingTokensResponse>(response.toStdString());
    } catch (const VeltrixError& error) {
      // The batch cannot be told apart: every key in flight may be asked again.
      m_inFlightMissingTokenKeys.clear();
      kLog.error("error decoding async fetch missing tokens response", {{"msg", error.what()}});
      return;
    }
    for (const auto& key : answer.requestedKeys) m_inFlightMissingTokenKeys.erase(key);
    if (m_destroyed) return;
    if (!answer.error.empty()) {
      // The requested keys have already left the in-flight set and none is marked unknown, so a
      // failed batch says nothing about whether its tokens exist.
      kLog.error("async fetch missing tokens failed", {{"errDescription", answer.error}});
      return;
    }
    try {
      // Indexes the returned tokens by their own key, a later duplicate replacing an earlier one.
      // Nothing is stored until every record has become an item, so an error thrown in this loop
      // leaves the tables as they were.
      std::unordered_map<std::string, TokenItem> byKey;
      for (const auto& record : answer.tokens) {
        TokenItem item = createTokenItem(record, TokenType::ERC20);
        std::string key(item->key());
        byKey.insert_or_assign(std::move(key), std::move(item));
      }
      std::vector<TokenItem> added;
      std::unordered_set<std::string> found;
      // Walks the keys that were asked for, not the tokens that came. Asked for A and B and given
      // A and C, it stores A, passes over C, and B ends up among the unknown keys.
      for (const auto& key : answer.requestedKeys) {
        const auto item = byKey.find(key);
        if (item == byKey.end()) continue;
        putByKey(m_tokensByKey, item->second);
        added.push_back(item->second);
        found.insert(key);
      }
      // The groups are extended before the event goes out, so that its handlers find the new
      // tokens in them.
      if (!added.empty()) addTokensToGroups(added);
      for (auto& key : keysNotInSet(answer.requestedKeys, found)) m_unknownTokenKeys.insert(std::move(key));
      // An answer that only adds unknown keys changes no list and therefore raises no event.
      if (!added.empty()) m_events->emitEvent(kTokensListUpdated, Args());
    } catch (const VeltrixError& error) {
      kLog.error("error processing async fetch missing tokens", {{"msg", error.what()}});
    }
  };
}

}  // namespace token
