/*
 * Fetches pages of followed addresses on a worker and keeps the last good page for each user
 * address. A request takes a new id, notes it as that user's latest and sends it along with the
 * task, which echoes it in its result. The slot compares the echoed id and user with the latest
 * request before it stores or announces anything. The total takes a separate path: it is read by a
 * direct call on the requesting thread, before the task starts.
 */
#include "services/following_address/service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "services/backend_calls/following_address_calls.h"
#include "services/following_address/following_address_events.h"

namespace following_address {

namespace {

constexpr vlog::Logger kLog("following-address-service");

struct FetchFollowingAddressesTaskArg : QObjectTaskArg {
  std::string userAddress;
  std::string search;
  std::int64_t limit = 0;
  std::int64_t offset = 0;
  // Comes back with the result, so that only the answer to the latest request counts.
  std::uint64_t requestId = 0;
};

// The argument travels to the worker as text through this table, so a new member needs a row here
// to arrive with its value.
constexpr auto recordFields(records::Of<FetchFollowingAddressesTaskArg>) {
  using A = FetchFollowingAddressesTaskArg;
  return records::table<A>("FetchFollowingAddressesTaskArg:ObjectType", records::extends<QObjectTaskArg>,
                           records::field("userAddress", &A::userAddress), records::field("search", &A::search),
                           records::field("limit", &A::limit), records::field("offset", &A::offset),
                           records::field("requestId", &A::requestId));
}

// Runs on a pool worker.
void fetchFollowingAddressesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<FetchFollowingAddressesTaskArg>(argText);
  // The user address and request id are filled in before the call, so a failed answer carries them
  // too and the slot can match it to its request.
  nlohmann::ordered_json result{{"followingAddresses", ""},
                                {"userAddress", arg.userAddress},
                                {"search", arg.search},
                                {"error", ""},
                                {"requestId", arg.requestId}};
  try {
    result["followingAddresses"] = records::rpc::responseTree(
        backend_calls::rpcGetFollowingAddresses(arg.userAddress, arg.search, arg.limit, arg.offset));
  } catch (const std::exception& error) {
    // The fixed prefix keeps the text from being blank even if the exception has no message; a
    // blank one would be read as no error.
    result["error"] = std::string("Error fetching following addresses: ") + error.what();
  }
  deliverTaskResult(arg, result);
}

}  // namespace

// The pool and the emitter may be null: without a pool no page is fetched, without an emitter no
// event goes out.
Service::Service(std::shared_ptr<ThreadPool> threadpool, std::shared_ptr<EventEmitter> events,
                 std::shared_ptr<network::Service> networkService)
    : m_threadpool(std::move(threadpool)),
      m_events(std::move(events)),
      m_networkService(std::move(networkService)) {}

Service::~Service() = default;

std::vector<FollowingAddressRef> Service::getFollowingAddresses(const std::string& userAddress) const {
  const auto found = m_followingAddressesByUser.find(userAddress);
  return found == m_followingAddressesByUser.end() ? std::vector<FollowingAddressRef>{} : found->second;
}

// Follows the latest request, so the answer switches to a new user as soon as a fetch for them
// begins, before their page arrives.
std::int64_t Service::getTotalFollowingCount() const {
  const auto found = m_totalFollowingCountByUser.find(m_currentUser);
  return found == m_totalFollowingCountByUser.end() ? 0 : found->second;
}

void Service::fetchFollowingAddresses(const std::string& userAddress, const std::string& search, std::int64_t limit,
                                      std::int64_t offset) {
  m_currentUser = userAddress;
  // Ids start at 1, which leaves 0 free to mean that a result names no request. The id is noted
  // before the task starts, so the answer finds it in place.
  const std::uint64_t requestId = m_nextRequestId++;
  m_latestRequest[userAddress] = requestId;
  // The count call takes only the user address, so a search text could not change its answer.
  if (search.empty()) fetchFollowingStats(userAddress);
  if (!m_threadpool) return;
  // The slot is given by its name as text; renaming the method means changing this string too.
  auto arg = taskArgFor<FetchFollowingAddressesTaskArg>(this, fetchFollowingAddressesTask, "onFollowingAddressesFetched");
  arg.userAddress = userAddress;
  arg.search = search;
  arg.limit = limit;
  arg.offset = offset;
  arg.requestId = requestId;
  m_threadpool->start(arg);
}

void Service::fetchFollowingStats(const std::string& userAddress) {
  try {
    const auto response = backend_calls::rpcGetFollowingStats(userAddress);
    // An answer that is no integer sets the total to 0, whereas an exception leaves the previous
    // total standing.
    m_totalFollowingCountByUser[userAddress] =
        response.result.is_number_integer() ? response.result.get<std::int64_t>() : 0;
  } catch (const std::exception& error) {
    kLog.error("fetchFollowingStats: exception", {{"msg", std::string(error.what())}});
  }
}

void Service::onFollowingAddressesFetched(const QString& response) {
  BRIDGE_SLOT {
    using Outcome = FetchedFollowingPage::Outcome;
    FetchedFollowingPage fetched = readFetchedFollowingPage(response.toStdString());
    // An answer overtaken by a later request would show a page nobody asks for now.
    if (fetched.requestId != 0) {
      // Both checks are needed. After request 1 for user A and request 2 for user B, answer 1
      // still matches A's latest id and only the current user rules it out. After requests 1 and 2
      // for A alone, only the id does. An unreadable result has id 0, skips this check and is
      // announced as a failure.
      const auto latest = m_latestRequest.find(fetched.userAddress);
      if (fetched.userAddress != m_currentUser || latest == m_latestRequest.end() ||
          latest->second != fetched.requestId) {
        kLog.debug("onFollowingAddressesFetched: dropped an overtaken answer",
                   {{"userAddress", fetched.userAddress}, {"requestId", fetched.requestId}});
        return;
      }
    }
    FollowingAddressesArgs args;
    args.userAddress = fetched.userAddress;
    switch (fetched.outcome) {
      case Outcome::Page:
        // Copied here before the move below; the other way round an empty page would be stored. It
        // is also in place before the event, so a handler that asks for the list gets the new
        // page.
        m_followingAddressesByUser[fetched.userAddress] = fetched.page;
        args.addresses = std::move(fetched.page);
        break;
      // In this and the other failure cases the stored page stays, while the event carries an
      // empty list.
      case Outcome::BackendError:
        kLog.error("onFollowingAddressesFetched got error from backend", {{"errorString", fetched.message}});
        break;
      case Outcome::NoReply:
        kLog.warn("onFollowingAddressesFetched: followingAddressesJson is nil or null");
        break;
      case Outcome::NoResult:
        kLog.warn("onFollowingAddressesFetched: followingResult is nil or null");
        break;
      case Outcome::Unreadable:
        kLog.error("onFollowingAddressesFetched exception", {{"msg", fetched.message}});
        break;
    }
    if (!m_events) return;
    // A failing handler ends this answer: announcing it again would run that handler,
    // and every one before it, a second time.
    try {
      m_events->emitEvent(kFollowingAddressesUpdated, args);
    } catch (const std::exception& error) {
      kLog.error("onFollowingAddressesFetched exception", {{"msg", std::string(error.what())}});
    }
  };
}

}  // namespace following_address
