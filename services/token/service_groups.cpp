// Token groups of all tokens of the active networks and of one chain, in two slots.
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "records/wallet/token_task_args.h"
#include "services/token/async_tasks.h"
#include "services/token/service_start.h"
#include "services/token/token_events.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

}  // namespace

void Service::fetchAllTokenGroups() {
  // A call during a running fetch is dropped, not queued: the answer under way serves both
  // callers.
  if (m_allTokenGroupsLoading) return;
  m_allTokenGroupsLoading = true;
  records::wallet::AsyncFetchAllTokenGroupsTaskArg arg;
  startTask(arg, asyncFetchAllTokenGroupsTask, "onAsyncFetchAllTokenGroupsDone");
}

void Service::onAsyncFetchAllTokenGroupsDone(const QString& response) {
  // The flag is lowered before anything can return, or the guard in fetchAllTokenGroups() would
  // block later fetches. A failed or absent result keeps the earlier groups but still emits the
  // event, so that listeners can stop waiting.
  BRIDGE_SLOT {
    m_allTokenGroupsLoading = false;
    std::shared_ptr<TokenGroupsResult> result = takeTaskResult<TokenGroupsResult>(response);
    if (m_destroyed) return;
    if (result && !result->error.empty())
      kLog.error("async fetch all token groups failed", {{"errDescription", result->error}});
    else if (result)
      m_allTokenGroups = std::move(result->groups);
    m_events->emitEvent(kAllTokenGroupsLoaded, Args());
  };
}

void Service::buildGroupsForSlot(std::int64_t chainId, bool toSlot) {
  // A refused id returns before the slot's chain is changed, so an answer under way for the
  // earlier chain is still accepted.
  if (chainId < 1) {
    kLog.warn("invalid chainId", {{"chainId", chainId}});
    return;
  }
  (toSlot ? m_tokenGroupsForChainToId : m_tokenGroupsForChainId) = chainId;
  // The chain is recorded before the task starts because takeGroupsForSlot() compares the answer
  // with it. Asked for chain 1 and then 10, the slot holds 10, and the late answer for 1 is
  // dropped.
  AsyncBuildGroupsForChainTaskArg arg;
  arg.chainId = chainId;
  // Both slots run the same task; only the name of the answering method tells them apart, so it
  // must match the slot declared in the header.
  startTask(arg, asyncBuildGroupsForChainTask,
            toSlot ? "onAsyncBuildGroupsForChainToDone" : "onAsyncBuildGroupsForChainDone");
}

void Service::buildGroupsForChain(std::int64_t chainId) { buildGroupsForSlot(chainId, false); }
void Service::buildGroupsForChainTo(std::int64_t chainId) { buildGroupsForSlot(chainId, true); }

// The two slots share this code but no state: a request for one never makes the other's answer
// stale. Two requests for the same chain are not told apart, and either answer is taken.
void Service::takeGroupsForSlot(const QString& response, bool toSlot) {
  std::shared_ptr<TokenGroupsResult> result = takeTaskResult<TokenGroupsResult>(response);
  const std::int64_t slotChainId = toSlot ? m_tokenGroupsForChainToId : m_tokenGroupsForChainId;
  // An answer for another chain than the newest request's is stale: nothing changes.
  if (m_destroyed || (result && result->chainId != slotChainId)) return;
  // An absent result carries no chain id to compare, so it passes the stale check, changes no
  // groups and still emits the event, as a failed one does.
  if (result && !result->error.empty())
    kLog.error(toSlot ? "async build groups for chain (to) failed" : "async build groups for chain failed",
               {{"errDescription", result->error}});
  else if (result)
    (toSlot ? m_tokenGroupsForChainTo : m_tokenGroupsForChain) = std::move(result->groups);
  m_events->emitEvent(toSlot ? kGroupsForChainToLoaded : kGroupsForChainLoaded, Args());
}

void Service::onAsyncBuildGroupsForChainDone(const QString& response) {
  BRIDGE_SLOT { takeGroupsForSlot(response, false); };
}

void Service::onAsyncBuildGroupsForChainToDone(const QString& response) {
  BRIDGE_SLOT { takeGroupsForSlot(response, true); };
}

}  // namespace token
