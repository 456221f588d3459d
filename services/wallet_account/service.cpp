/*
 * Start-up and tear-down of the wallet account service, with the backend reads that first fill its
 * store. init() reads the watch-only accounts and the keypairs, stores them, sends their addresses
 * to a pool worker for the ENS lookup, starts the wallet, subscribes to events and asks for the
 * first balance build. The store methods refuse a key they already hold, so the record stored
 * first stays. Most backend failures are logged here; readKeypairs() and startWallet() let theirs
 * through to the caller.
 */
#include "services/wallet_account/service.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/config/process_state.h"
#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/rpc/rpc_core.h"
#include "core/tasks/task_arg_records.h"
#include "core/tasks/task_receivers.h"
#include "core/tasks/task_result.h"
#include "core/tasks/thread_pool.h"
#include "qml_bridge/debouncer.h"
#include "services/backend_calls/ens_calls.h"
#include "services/network/service.h"
#include "services/wallet_account/service_detail.h"

namespace wallet_account {

using detail::log;
using detail::logFailure;
using Json = nlohmann::ordered_json;

namespace {

// Runs on a pool worker: each address's name on the chain, one by one; a failed
// lookup only empties that address's name.
void fetchENSNamesForAddressesTask(std::string_view argText) {
  const auto arg = decodeTaskArg<FetchENSNamesForAddressesTaskArg>(argText);
  // The shape tells the outcomes apart: "result" stays an empty array beside an error text when
  // the whole lookup fails, and becomes an object keyed by address when it succeeds, even for no
  // addresses.
  Json output = {{"result", Json::array()}, {"error", ""}};
  try {
    Json names = Json::object();
    for (const std::string& address : arg.addresses) {
      std::string name;
      try {
        const auto response = backend_calls::getEnsName(arg.chainId, address);
        if (response.result.is_string()) name = response.result.get<std::string>();
      } catch (const VeltrixError& error) {
        log().error("error: ", {{"errDesription", std::string(error.what())}});
      }
      // Set outside the inner try, so a failed lookup or an answer that is no text still gets its
      // key: if the second of "0xA" and "0xB" fails, the object is {"0xA": "a.eth", "0xB": ""}. A
      // repeated address is looked up again and overwrites its own entry.
      names[address] = name;
    }
    output["result"] = std::move(names);
  } catch (const std::exception& error) {
    output["error"] = error.what();
  }
  deliverTaskResult(arg, output);
}

// Calls a backend method without parameters and converts each element in the order received. A
// result that is no array gives an empty list, while a failed call raises, so callers can tell the
// two apart.
template <class Record>
std::vector<std::shared_ptr<Record>> readList(const char* method,
                                              std::shared_ptr<Record> (*read)(const Json&)) {
  const Json result = callPrivateRPC(method, Json::array()).result;
  std::vector<std::shared_ptr<Record>> records;
  if (result.is_array())
    for (const Json& element : result) records.push_back(read(element));
  return records;
}

}  // namespace

Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<accounts::Service> accountsService, std::shared_ptr<token::Service> tokenService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<currency::Service> currencyService)
    : m_events(std::move(events)),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_accountsService(std::move(accountsService)),
      m_tokenService(std::move(tokenService)),
      m_networkService(std::move(networkService)),
      m_currencyService(std::move(currencyService)) {}

Service::~Service() = default;

void Service::init() {
  try {
    // Created before anything below can ask for a balance build, because those requests are merged
    // through it.
    m_buildTokensDebouncer = bridge::newDebouncer(m_threadpool, 1000, 500);
    // The callback holds a bare this, so it must not run after the service is gone; destroy()
    // releases the debouncer.
    m_buildTokensDebouncer->registerCall2(
        [this](const std::vector<std::string>& addresses, bool forceRefresh) {
          buildTokensForAccounts(addresses, forceRefresh);
        });
    // Without a network service (windows that never start the wallet) there is no
    // chain to look names up on; with one, an app network it cannot resolve ends the
    // start-up (the service has already asked the application to quit).
    std::optional<std::int64_t> chainId;
    if (m_networkService) {
      const auto appNetwork = m_networkService->resolveAppNetwork();
      // Raised before any account is read, so the store is still untouched when the catch below
      // returns.
      if (!appNetwork) throw ValueError("the app network cannot be resolved");
      chainId = appNetwork->dto().chainId;
    }
    std::vector<std::string> addresses;
    // A failed read arrives here as an empty list, so the start-up goes on with whatever the other
    // read gives.
    for (const AccountRef& account : getWatchOnlyAccounts()) {
      addresses.push_back(account->address);
      storeWatchOnlyAccount(account);
    }
    for (const KeypairRef& keypair : getKeypairs()) {
      for (const AccountRef& account : keypair->accounts) addresses.push_back(account->address);
      storeKeypair(keypair);
    }
    // One lookup covers both groups, watch-only addresses first. It runs in the background, so the
    // accounts are already stored without waiting for their names.
    if (chainId) fetchENSNamesForAddresses(addresses, *chainId);
  } catch (const std::exception& error) {
    log().error("error: ", {{"errDesription", std::string(error.what())}});
    // Leaves before the wallet start, the event handlers and the balance build, so none of them
    // runs after a failure above.
    return;
  }
  // A wallet that did not start still shows the stored accounts and follows what
  // changes them: its failure is logged and the start-up goes on.
  try {
    startWallet();
  } catch (const std::exception& error) {
    logFailure("startWallet", error);
  }
  subscribeToEvents();
  // Has to follow the store calls, since the addresses come from the stored accounts; the flag
  // forces a refresh.
  buildAllTokens(getWalletAddresses(), true);
}

void Service::startWallet() {
  // A disabled wallet is no failure: init() continues with the event handlers and the balance
  // build.
  if (!startup::appConfig().ENABLE_WALLET) return;
  callPrivateRPC("wallet_startWallet", Json::array());
}

// The subscriptions go first, while the debouncer that balance requests pass through still exists.
void Service::destroy() {
  m_subscriptions.reset();
  m_buildTokensDebouncer.reset();
}

std::vector<AccountRef> Service::getWatchOnlyAccounts() const {
  try {
    return readList<WalletAccountDto>("accounts_getWatchOnlyAccounts", &records::accounts::toWalletAccountDto);
  } catch (const std::exception& error) {
    logFailure("getWatchOnlyAccounts", error);
    return {};
  }
}

std::vector<KeypairRef> Service::readKeypairs() const {
  auto keypairs = readList<KeypairDto>("accounts_getKeypairs", &records::accounts::toKeypairDto);
  // Reached only when the read did not raise, so a failed one leaves the flag false and a later
  // lookup tries again. An empty list counts as read.
  m_keypairsRead = true;
  return keypairs;
}

// The forgiving form of readKeypairs(): a failure is logged and looks like a profile without
// keypairs, but m_keypairsRead is not set by it.
std::vector<KeypairRef> Service::getKeypairs() const {
  try {
    return readKeypairs();
  } catch (const std::exception& error) {
    logFailure("getKeypairs", error);
    return {};
  }
}

void Service::storeWatchOnlyAccount(const AccountRef& account) {
  if (!account) return;
  // The comparison is exact, so "0xAB" and "0xab" count as two accounts. The stored record is kept
  // because lookups have handed it out to holders who expect to see later changes.
  if (m_watchOnlyAccounts.contains(account->address)) {
    log().error("trying to store an already existing watch only account");
    return;
  }
  m_watchOnlyAccounts.emplace(account->address, account);
}

void Service::storeKeypair(const KeypairRef& keypair) {
  if (!keypair) return;
  if (keypair->keyUid.empty()) {
    log().error("trying to store a keypair with empty keyUid");
    return;
  }
  if (m_keypairs.contains(keypair->keyUid)) {
    log().error("trying to store an already existing keypair");
    return;
  }
  m_keypairs.emplace(keypair->keyUid, keypair);
}

void Service::fetchENSNamesForAddresses(const std::vector<std::string>& addresses, std::int64_t chainId) {
  if (!m_threadpool) return;
  // The answer is delivered to the slot named in this text, so renaming onENSNamesFetched means
  // changing it here too.
  auto arg = taskArgFor<FetchENSNamesForAddressesTaskArg>(this, fetchENSNamesForAddressesTask, "onENSNamesFetched");
  arg.chainId = chainId;
  arg.addresses = addresses;
  m_threadpool->start(arg);
}

void Service::addressWasShown(const std::string& address) {
  try {
    callPrivateRPC("accounts_addressWasShown", Json::array({address}));
  } catch (const std::exception& error) {
    logFailure("addressWasShown", error);
  }
}

}  // namespace wallet_account
