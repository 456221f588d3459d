// Who holds a community's owner token: asked in the background, answered as an event
// that names the chain and contract it was asked for, so that answers to older
// questions can be told apart.
#include <QString>
#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/events/event_emitter.h"
#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "records/community_tokens/community_token_events.h"
#include "records/community_tokens/community_token_task_args.h"
#include "records/messages/tree_values.h"
#include "services/community_tokens/service.h"
#include "services/wallet_account/service.h"

namespace community_tokens {
namespace {

using Json = nlohmann::ordered_json;

const vlog::Logger kLog{"community-tokens-service"};

// Gets all it needs from the argument text and does not touch the service object. The result
// travels back as JSON to the slot named in the argument.
void getOwnerTokenOwnerAddressTask(std::string_view argText) {
  const auto arg = decodeTaskArg<GetOwnerTokenOwnerAddressArgs>(argText);
  Json delivered;
  try {
    const Json result = callPrivateRPC("communitytokens_ownerTokenOwnerAddress",
                                       Json::array({arg.chainId, arg.contractAddress}))
                            .result;
    // Chain and contract are copied from the question so that the answer can be matched to it. A
    // result that is no string gives an empty address and still counts as success, since `error`
    // is empty.
    delivered = Json{{"chainId", arg.chainId},
                     {"contractAddress", arg.contractAddress},
                     {"address", result.is_string() ? result.get<std::string>() : std::string()},
                     {"error", ""}};
  } catch (const std::logic_error&) {
    // Has to stand before the std::exception handler, which would otherwise catch logic errors too
    // and turn them into an ordinary failed answer.
    throw;
  } catch (const std::exception& error) {
    delivered = Json{{"chainId", arg.chainId}, {"contractAddress", arg.contractAddress}, {"error", error.what()}};
  }
  deliverTaskResult(arg, delivered);
}

}  // namespace

// True means that the task was handed to the pool, not that an owner was found. Without a pool it
// returns false and no event will follow.
bool Service::asyncGetOwnerTokenOwnerAddress(std::int64_t chainId, const std::string& contractAddress) {
  if (!m_threadpool) return false;
  // The slot is given by name, which has to match the method below that reads the delivered JSON.
  auto arg = taskArgFor<GetOwnerTokenOwnerAddressArgs>(this, getOwnerTokenOwnerAddressTask, "onGetOwnerTokenOwner");
  arg.chainId = chainId;
  arg.contractAddress = contractAddress;
  m_threadpool->start(arg);
  return true;
}

// The event goes out whatever happened, with what could be read of the answer.
void Service::onGetOwnerTokenOwner(const QString& response) {
  BRIDGE_SLOT {
    OwnerTokenOwnerAddressArgs args;
    try {
      const Json result = records::treeFromText(response.toStdString());
      // A missing or non-integer chain leaves the default in place, and reading goes on.
      if (const Json* chainId = records::tree::memberOf(result, "chainId"); chainId && chainId->is_number_integer())
        args.chainId = chainId->get<std::int64_t>();
      // Read before the error is looked at, so that a failed answer still names its question and
      // answersOwnerTokenDetails can match it.
      args.contractAddress = records::tree::textOf(result, "contractAddress");
      // The task writes `error` into every answer, empty on success. An answer without the key is
      // therefore malformed and not a success.
      if (!records::tree::memberOf(result, "error")) throw ValueError("key not found: error");
      if (const std::string error = records::tree::textOf(result, "error"); !error.empty()) {
        kLog.error("can't get owner token owner address", {{"errorMsg", error}});
      } else {
        args.address = records::tree::textOf(result, "address");
        // The name is found only if the owner is one of the wallet's accounts. For another owner
        // the event carries the address without a name.
        const auto account = m_walletAccountService ? m_walletAccountService->getAccountByAddress(args.address) : nullptr;
        if (account)
          args.addressName = account->name;
        else
          kLog.error("getAccountByAddress result is nil");
      }
    } catch (const std::logic_error&) {
      // Leaves before the emit below, so a logic error sends no event.
      throw;
    } catch (const std::exception& error) {
      // What was read before the exception stays in `args` and goes out with the event.
      kLog.error("can't get owner token owner address", {{"message", std::string(error.what())}});
    }
    m_events->emitEvent(kOwnerTokenOwnerAddressEvent, args);
  };
}

}  // namespace community_tokens
