// The ENS service's background lookups: whether a name is free, a name's details and
// the registrar's address. Each task hands one JSON text to its slot, and each slot
// emits exactly one event, a default record after a failure. An availability answer,
// also a failed one, names the name it was asked for, and a failed details answer keeps
// the chain, name and flag of its lookup: lookups answer as they finish.
#include <exception>
#include <set>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/ascii_case.h"
#include "records/ens/ens_event_args.h"
#include "records/ens/ens_task_args.h"
#include "records/settings/settings_dto.h"
#include "services/ens/ens_log.h"
#include "services/ens/service.h"
#include "services/ens/task_results.h"
#include "services/ens/tasks.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"
#include "services/wallet_common/ens_lookups.h"

namespace ens {

namespace {

using Json = nlohmann::ordered_json;
using namespace records::ens;

// Reads a result and emits its event; a failure is logged and the default record goes
// out instead, with `onFailure` filling in what that record says of the failure.
template <class A, class Read, class OnFailure>
void emitResult(EventEmitter& events, Event<A> event, const char* procName, const QString& response, Read read,
                OnFailure onFailure) {
  A args;
  try {
    args = read(response.toStdString());
  } catch (const std::exception& error) {
    kEnsLog.error("error: ", {{"procName", procName}, {"msg", error.what()}});
    args = A();
    onFailure(args, error.what());
  }
  events.emitEvent(event, args);
}

}  // namespace

void Service::startRegisteredAddressTask(std::int64_t chainId) {
  auto arg = taskArgFor<GetEnsRegisteredAddressTaskArg>(this, getEnsRegisteredAddressTask,
                                                          "onEnsRegisteredAddressFetched");
  arg.chainId = chainId;
  m_threadpool->start(arg);
}

void Service::checkEnsUsernameAvailability(const std::string& ensUsername, bool isVeltrix) {
  const auto names = getAllMyEnsUsernames(true);
  std::int64_t chainId = 0;
  if (!appChainId(chainId)) return;
  const std::string candidate = isVeltrix ? wallet_common::normalizeEnsName(ensUsername) : ensUsername;
  for (const auto& entry : names)
    if (entry->chainId == chainId && entry->username == candidate) {
      EnsUsernameAvailabilityArgs args;
      args.availabilityStatus = "already-connected";
      args.ensUsername = ensUsername;
      m_events->emitEvent(kEnsUsernameAvailabilityChecked, args);
      return;
    }
  auto arg = taskArgFor<CheckEnsAvailabilityTaskArg>(this, checkEnsAvailabilityTask, "onEnsUsernameAvailabilityChecked");
  arg.ensUsername = ensUsername;
  arg.chainId = chainId;
  arg.isVeltrix = isVeltrix;
  if (m_settingsService) arg.myPublicKey = m_settingsService->settings().publicKey;
  if (m_walletAccountService)
    for (const auto& account : m_walletAccountService->getWalletAccounts()) arg.myAddresses.push_back(account->address);
  m_threadpool->start(arg);
}

// A full product name loses the parent domain once, at its end: a label that itself
// holds the domain's text keeps it.
void Service::fetchDetailsForEnsUsername(std::int64_t chainId, const std::string& ensUsername) {
  const std::string_view domain = wallet_common::ensParentDomain();
  auto arg = taskArgFor<EnsUsernamDetailsTaskArg>(this, ensUsernameDetailsTask, "onEnsUsernameDetailsFetched");
  arg.isVeltrix = ensUsername.ends_with(domain);
  arg.ensUsername = arg.isVeltrix ? ensUsername.substr(0, ensUsername.size() - domain.size()) : ensUsername;
  arg.chainId = chainId;
  m_threadpool->start(arg);
}

void Service::onEnsUsernameAvailabilityChecked(const QString& response) {
  BRIDGE_SLOT {
    emitResult(*m_events, kEnsUsernameAvailabilityChecked, "onEnsUsernameAvailabilityChecked", response,
               readAvailabilityResult, [&response](EnsUsernameAvailabilityArgs& args, const char*) {
                 args.ensUsername = availabilityNameOf(response.toStdString());
               });
  };
}

void Service::onEnsUsernameDetailsFetched(const QString& response) {
  BRIDGE_SLOT {
    emitResult(*m_events, kEnsUsernameDetailsFetched, "onEnsUsernameDetailsFetched", response, readDetailsResult,
               [&response](EnsUsernameDetailsArgs& args, const char*) { args = detailsNameOf(response.toStdString()); });
  };
}

void Service::onEnsRegisteredAddressFetched(const QString& response) {
  BRIDGE_SLOT {
    emitResult(*m_events, kEnsRegisteredAddressFetched, "onEnsRegisteredAddressFetched", response,
               readRegisteredAddressResult, [](EnsRegisteredAddressArgs& args, const char* error) { args.error = error; });
  };
}

}  // namespace ens
