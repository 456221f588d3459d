// Questions about one URL, key or address: the chain id an RPC URL serves, derived
// addresses, checksums, paired devices, whether candidate addresses are already in
// the profile (with the details of the new ones), and the account capacities.
#include "services/wallet_account/service.h"

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "core/utils/keccak.h"
#include "records/wallet/wallet_account_task_args.h"
#include "services/backend_calls/accounts_calls.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

// Runs on a pool worker. A failed call answers -1, never 0 (which a reply that is no
// integer gives).
void fetchChainIdForUrlTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::FetchChainIdForUrlTaskArg>(argText);
  Json output;
  try {
    const Json result = callPrivateRPC("wallet_fetchChainIDForURL", Json::array({arg.url})).result;
    output = {{"success", true},
              {"chainId", result.is_number_integer() ? result.get<std::int64_t>() : 0},
              {"url", arg.url},
              {"isMainUrl", arg.isMainUrl}};
  } catch (const std::exception& error) {
    log().error("error when fetching chaind id from url: ", {{"message", std::string(error.what())}});
    output = {{"success", false}, {"chainId", -1}, {"url", arg.url}, {"isMainUrl", arg.isMainUrl}};
  }
  deliverTaskResult(arg, output);
}

// Runs on a pool worker. The failure travels in "error" only: the argument holds a
// password, and nothing of it is logged. The caller's request identity comes back
// with either.
void fetchDerivedAddressesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::FetchDerivedAddressesTaskArg>(argText);
  Json output = {{"uniqueId", arg.uniqueId}, {"derivedAddresses", ""}, {"error", ""}};
  try {
    output["derivedAddresses"] =
        callPrivateRPC("wallet_getDerivedAddresses", Json::array({arg.password, arg.derivedFrom, arg.paths})).result;
  } catch (const std::exception& error) {
    output["error"] = std::string("Error fetching derived address: ") + error.what();
  }
  deliverTaskResult(arg, output);
}

// Runs on a pool worker: the details of one address, or a placeholder naming it.
void fetchDetailsForAddressTask(std::string_view argText) {
  const auto arg = decodeTaskArg<records::wallet::FetchDetailsForAddressTaskArg>(argText);
  Json output = {{"uniqueId", arg.uniqueId},
                 {"details", {{"address", arg.address}, {"alreadyCreated", false}, {"path", ""}, {"hasActivity", false}}},
                 {"error", ""}};
  try {
    output["details"] = backend_calls::getAddressDetails(arg.address, {}).result;
  } catch (const std::exception& error) {
    output["error"] = std::string("Error fetching details for an address: ") + error.what();
  }
  deliverTaskResult(arg, output);
}

std::int64_t integerResult(const char* method, const char* procName, const Json& params = Json::array()) {
  try {
    const Json result = callPrivateRPC(method, params).result;
    return result.is_number_integer() ? result.get<std::int64_t>() : 0;
  } catch (const std::exception& error) {
    logFailure(procName, error);
    return 0;
  }
}

}  // namespace

void Service::fetchChainIdForUrl(const std::string& url, bool isMainUrl) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<records::wallet::FetchChainIdForUrlTaskArg>(this, fetchChainIdForUrlTask, "onFetchChainIdForUrl");
  arg.url = url;
  arg.isMainUrl = isMainUrl;
  m_threadpool->start(arg);
}

void Service::fetchDerivedAddresses(const std::string& uniqueId, const std::string& password,
                                    const std::string& derivedFrom, const std::vector<std::string>& paths,
                                    bool hashPasswordFirst) {
  if (!m_threadpool) return;
  auto arg = taskArgFor<records::wallet::FetchDerivedAddressesTaskArg>(this, fetchDerivedAddressesTask,
                                                                       "onDerivedAddressesFetched");
  arg.password = hashPasswordFirst ? hashPassword(password) : password;
  arg.derivedFrom = derivedFrom;
  arg.paths = paths;
  arg.uniqueId = uniqueId;
  m_threadpool->start(arg);
}

bool Service::isChecksumValidForAddress(const std::string& address) {
  try {
    const Json result = callPrivateRPC("wallet_isChecksumValidForAddress", Json::array({address})).result;
    return result.is_boolean() && result.get<bool>();
  } catch (const std::exception& error) {
    logFailure("isChecksumValidForAddress", error);
    return false;
  }
}

bool Service::hasPairedDevices() {
  try {
    const Json result = callPrivateRPC("accounts_hasPairedDevices", Json::array()).result;
    return result.is_boolean() && result.get<bool>();
  } catch (const std::exception& error) {
    log().error("error: ", {{"errDesription", std::string(error.what())}});
    return false;
  }
}

// Each address's check is announced with the entries of the call so far, in one
// record for the whole call: it names no request (its follower matches none), and a
// failed check's error stays in it for the later addresses. The details tasks carry
// the caller's request identity.
void Service::fetchDetailsForAddresses(const std::string& uniqueId, const std::vector<std::string>& addresses) {
  AddressDetailsArgs args;
  for (const std::string& address : addresses) {
    try {
      const Json result = callPrivateRPC("wallet_addressExists", Json::array({address})).result;
      const bool exists = result.is_boolean() && result.get<bool>();
      DerivedAddressDto entry;
      entry.address = address;
      entry.alreadyCreated = exists;
      args.derivedAddresses.push_back(entry);
      if (!exists && m_threadpool) {
        auto arg = taskArgFor<records::wallet::FetchDetailsForAddressTaskArg>(this, fetchDetailsForAddressTask,
                                                                              "onAddressDetailsFetched");
        arg.uniqueId = uniqueId;
        arg.address = address;
        m_threadpool->start(arg);
      }
    } catch (const std::exception& error) {
      logFailure("fetchDetailsForAddresses", error);
      args.error = error.what();
    }
    m_events->emitEvent(kAddressAlreadyAddedFetchedEvent, args);
  }
}

std::int64_t Service::remainingAccountCapacity() {
  return integerResult("accounts_remainingAccountCapacity", "remainingAccountCapacity");
}

std::int64_t Service::remainingKeypairCapacity() {
  return integerResult("accounts_remainingKeypairCapacity", "remainingKeypairCapacity");
}

std::int64_t Service::remainingWatchOnlyAccountCapacity() {
  return integerResult("accounts_remainingWatchOnlyAccountCapacity", "remainingWatchOnlyAccountCapacity");
}

std::int64_t Service::getNumOfAddressesToGenerateForKeypair(const std::string& keyUid) {
  return integerResult("accounts_getNumOfAddressesToGenerateForKeypair", "getNumOfAddressesToGenerateForKeypair",
                       Json::array({keyUid}));
}

std::string Service::resolveSuggestedPathForKeypair(const std::string& keyUid) {
  try {
    const Json result = callPrivateRPC("accounts_resolveSuggestedPathForKeypair", Json::array({keyUid})).result;
    return result.is_string() ? result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    logFailure("resolveSuggestedPathForKeypair", error);
    return std::string();
  }
}

std::vector<AccountRef> Service::getStoredWatchOnlyAccounts() const {
  std::vector<AccountRef> accounts;
  accounts.reserve(m_watchOnlyAccounts.size());
  for (const auto& [address, account] : m_watchOnlyAccounts) accounts.push_back(account);
  return accounts;
}

}  // namespace wallet_account
