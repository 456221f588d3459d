// The backend's token lists, fetched with request generations like the refresh.
#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "services/token/async_tasks.h"
#include "services/token/service_start.h"
#include "services/token/token_events.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

}  // namespace

void Service::startTokenListsTask() {
  m_tokenListsLoading = true;
  AsyncFetchAllTokenListsTaskArg arg;
  // The answer brings this id back, which shows whether newer requests came in while the task ran.
  arg.requestId = m_tokenListsRequestCount;
  startTask(arg, asyncFetchAllTokenListsTask, "onAsyncFetchAllTokenListsDone");
}

void Service::fetchAllTokenLists() {
  // Counted even when a task is running, which is how that task's answer learns it is outdated.
  // Three quick calls start one task with id 1 and leave the count at 3; its answer, 1 < 3, starts
  // one more with id 3, and that one is taken.
  ++m_tokenListsRequestCount;
  if (m_tokenListsInFlight) return;
  m_tokenListsInFlight = true;
  m_tokenListsRunningRequestId = m_tokenListsRequestCount;
  startTokenListsTask();
}

void Service::onAsyncFetchAllTokenListsDone(const QString& response) {
  // An absent result is given the id of the running task, so it too leads to a new task when a
  // newer request waits.
  BRIDGE_SLOT {
    std::shared_ptr<TokenListsResult> result = takeTaskResult<TokenListsResult>(response);
    const std::int64_t completedGen = result ? result->requestId : m_tokenListsRunningRequestId;
    if (completedGen < m_tokenListsRequestCount) {
      m_tokenListsRunningRequestId = m_tokenListsRequestCount;
      kLog.debug("dropping stale async fetch all token lists response; re-firing newest",
                 {{"completedGen", completedGen}});
      // m_tokenListsInFlight stays true across the re-fire, so calls made meanwhile only raise the
      // count.
      startTokenListsTask();
      return;
    }
    m_tokenListsInFlight = false;
    m_tokenListsLoading = false;
    if (!result || m_destroyed) return;
    if (!result->error.empty()) {
      // The earlier lists stay and no event is emitted; both flags are already lowered, so the
      // next call can start a task.
      kLog.error("async fetch all token lists failed", {{"errDescription", result->error}});
      return;
    }
    m_tokenLists = std::move(result->tokenLists);
    m_events->emitEvent(kTokenListsLoaded, Args());
  };
}

}  // namespace token
