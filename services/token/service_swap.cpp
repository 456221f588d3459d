// Which chains support swaps via Paraswap and LI.FI: prefetched for the enabled
// chains, asked by the interface from the tables.
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "records/wallet/token_task_args.h"
#include "services/network/service.h"
#include "services/token/async_tasks.h"
#include "services/token/backend_calls.h"
#include "services/token/service_start.h"

namespace token {

namespace {

const vlog::Logger kLog{"token-service"};

}  // namespace

// A miss blocks the main thread for one backend call, so its answer is kept, a failure
// as false too: the chain never blocks twice, and the next prefetch (at the next
// network-mode change) puts the backend's own answer in its place.
bool Service::swapSupport(std::int64_t chainId, bool lifi) {
  // Such ids are turned away before the table is touched, so they neither cost a backend call nor
  // leave an entry.
  if (chainId < 1) {
    kLog.warn("invalid chainId", {{"chainId", chainId}});
    return false;
  }
  // Must stay a reference: the answer is written through it at the end, into the table of the
  // provider that was asked.
  auto& table = lifi ? m_lifiSupportByChainId : m_paraswapSupportByChainId;
  if (const auto found = table.find(chainId); found != table.end()) return found->second;
  bool supported = false;
  try {
    const CallResult reply =
        lifi ? calls::isChainSupportedForSwapViaLiFi(chainId) : calls::isChainSupportedForSwapViaParaswap(chainId);
    // The error text is checked first, so that a failed call is logged with its own message and
    // not as an unexpected response.
    if (!reply.error.empty()) throw VeltrixError("failed" + reply.error);
    if (!reply.result.is_boolean()) throw VeltrixError("unexpected response");
    supported = reply.result.get<bool>();
  } catch (const VeltrixError& error) {
    kLog.error("error: ", {{"errDesription", error.what()}});
  }
  // Reached after a caught failure too, with the value still false.
  table[chainId] = supported;
  return supported;
}

bool Service::isChainSupportedForSwapViaParaswap(std::int64_t chainId) { return swapSupport(chainId, false); }
bool Service::isChainSupportedForSwapViaLiFi(std::int64_t chainId) { return swapSupport(chainId, true); }

// Starts one task per enabled chain, so each answer settles a single chain and one failure does
// not hold back the others. Without a network service there are no chains to ask about and nothing
// is started.
void Service::prefetchSwapSupport(bool lifi) {
  if (!m_networkService) return;
  for (const std::int64_t chainId : m_networkService->getEnabledChainIds()) {
    if (chainId < 1) continue;
    if (lifi) {
      // The two providers have their own argument type, task body and answer slot; these three
      // must be changed together.
      records::wallet::PrefetchLiFiSupportTaskArg arg;
      arg.chainId = chainId;
      startTask(arg, prefetchLiFiSupportTask, "prefetchLiFiSupportRetrieved");
    } else {
      records::wallet::PrefetchParaswapSupportTaskArg arg;
      arg.chainId = chainId;
      startTask(arg, prefetchParaswapSupportTask, "prefetchParaswapSupportRetrieved");
    }
  }
}

void Service::prefetchParaswapSupport() { prefetchSwapSupport(false); }
void Service::prefetchLiFiSupport() { prefetchSwapSupport(true); }

// Writes one prefetched answer into the provider's table, over any earlier entry, including a
// false that swapSupport kept after a failed call. {"chainId": 10, "supported": true} stores true
// for chain 10; with "supported": "yes" it stores false, as only a boolean true counts.
void Service::takeSwapSupport(const QString& response, bool lifi) {
  const auto answer = records::treeOrDiscarded(response.toStdString());
  if (answer.is_discarded()) {
    kLog.error(lifi ? "prefetchLiFiSupportRetrieved" : "prefetchParaswapSupportRetrieved",
               {{"err", "the answer is not JSON"}});
    return;
  }
  if (!answer.is_object()) return;
  // An answer with an error text leaves the table alone, so a value known from before survives a
  // failed prefetch. This differs from swapSupport, which stores false on failure.
  if (const auto error = answer.find("error");
      error != answer.end() && error->is_string() && !error->get_ref<const std::string&>().empty())
    return;
  const auto chainId = answer.find("chainId");
  const auto supported = answer.find("supported");
  if (chainId == answer.end() || supported == answer.end()) return;
  // Keeps the table to the ids swapSupport accepts. The integer test comes first because get would
  // convert a fraction such as 1.5 to 1 and file the answer under the wrong chain.
  if (!chainId->is_number_integer() || chainId->get<std::int64_t>() < 1) return;
  (lifi ? m_lifiSupportByChainId : m_paraswapSupportByChainId)[chainId->get<std::int64_t>()] =
      supported->is_boolean() && supported->get<bool>();
}

void Service::prefetchParaswapSupportRetrieved(const QString& response) {
  // The slot name alone tells which provider answered, as the answer text is read the same way for
  // both; the flag passes that on.
  BRIDGE_SLOT { takeSwapSupport(response, false); };
}

void Service::prefetchLiFiSupportRetrieved(const QString& response) {
  BRIDGE_SLOT { takeSwapSupport(response, true); };
}

}  // namespace token
