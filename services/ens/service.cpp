/*
 * Keeps a table of ENS names whose transactions were sent and lists it together with the names the
 * backend holds. init subscribes to the transaction events and fills the table from the pending
 * transactions, each entry keyed by name and chain. The map holds the entries and a separate key
 * vector their order, so the two must change together. The backend calls turn exceptions into a
 * logged empty or false result, so callers get no reason for a failure.
 */
#include "services/ens/service.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "records/wallet/transaction_event_args.h"
#include "services/ens/app_network.h"
#include "services/ens/ens_log.h"
#include "services/network/network_items.h"
#include "services/network/service.h"
#include "services/transaction/service.h"
#include "services/wallet_common/ens_lookups.h"
#include "services/wallet_common/transaction_dto.h"

namespace ens {

namespace {

using Json = nlohmann::ordered_json;
using records::ens::EnsTxType;

// The kinds of pending transaction whose additional data is an ENS username.
bool ensTxTypeOf(const std::string& text, EnsTxType& type) {
  // The cast relies on each EnsTxType value matching its PendingTransactionType counterpart; type
  // is left alone when no text matches.
  for (const EnsTxType candidate : {EnsTxType::RegisterENS, EnsTxType::SetPubKey, EnsTxType::ReleaseENS})
    if (text == wallet_common::pendingTransactionTypeText(wallet_common::PendingTransactionType(candidate))) {
      type = candidate;
      return true;
    }
  return false;
}

// Any other status text, an empty one included, counts as open.
bool isOpen(const EnsUsernameDto& entry) { return entry.txStatus != "Success" && entry.txStatus != "Failed"; }

}  // namespace

// ("alice.eth", 1) gives "alice.eth-1", so the same name on two chains has two entries.
std::string ensUsernameKey(const std::string& username, std::int64_t chainId) {
  return username + "-" + std::to_string(chainId);
}

// events is copied into m_events and moved only into m_subscriptions, which is declared last and
// so initialised last; moving it earlier would hand the subscriptions a null pointer.
Service::Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
                 std::shared_ptr<settings::Service> settingsService,
                 std::shared_ptr<wallet_account::Service> walletAccountService,
                 std::shared_ptr<transaction::Service> transactionService,
                 std::shared_ptr<network::Service> networkService,
                 std::shared_ptr<token::Service> tokenService)
    : m_events(events),
      m_threadpool(std::move(threadpool)),
      m_settingsService(std::move(settingsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_transactionService(std::move(transactionService)),
      m_networkService(std::move(networkService)),
      m_tokenService(std::move(tokenService)),
      m_subscriptions(std::move(events)) {
  m_pendingEnsUsernames.reserve(64);
}

Service::~Service() = default;

void Service::init() {
  m_subscriptions.on(records::wallet::kTransactionSentEvent,
                     [this](const records::wallet::TransactionArgs& args) { onTransactionSent(args); });
  m_subscriptions.on(records::wallet::kTransactionStatusChangedEvent,
                     [this](const records::wallet::TransactionArgs& args) { onTransactionStatusChanged(args); });
  // Without an app chain just the registrar lookup is skipped; the names are restored either way,
  // since each takes the chain of its own transaction.
  std::int64_t chainId = 0;
  if (appChainId(chainId)) startRegisteredAddressTask(chainId);
  restorePendingUsernames();
}

void Service::destroy() { m_subscriptions.disconnectAll(); }

bool Service::appChainId(std::int64_t& chainId) const { return appChainIdOf(m_networkService.get(), chainId); }

// Each restored name keeps its transaction's hash and kind, so that the transaction's
// outcome, when it comes, finds the name.
void Service::restorePendingUsernames() {
  if (!m_transactionService) return;
  for (const auto& tx : m_transactionService->loadPendingTransactions()) {
    EnsTxType type{};
    if (!tx || !ensTxTypeOf(tx->type, type)) continue;
    auto entry = std::make_shared<EnsUsernameDto>();
    entry->chainId = tx->networkId;
    entry->username = tx->additionalData;
    entry->txType = type;
    entry->txHash = tx->hash;
    const std::string key = ensUsernameKey(entry->username, entry->chainId);
    // A key enters the order once, while the entry below is overwritten: of two pending
    // transactions for one name and chain, the later one's hash and kind stay, at the first one's
    // position.
    if (m_pendingEnsUsernames.find(key) == m_pendingEnsUsernames.end()) m_pendingOrder.push_back(key);
    m_pendingEnsUsernames[key] = std::move(entry);
  }
}

std::vector<EnsUsernameRef> Service::getAllMyEnsUsernames(bool includePending) {
  std::vector<EnsUsernameRef> names;
  try {
    const auto response = callPrivateRPC("ens_getEnsUsernames", Json::array());
    if (!response.result.is_array()) {
      kEnsLog.warn("expected response is not a json object", {{"procName", "getAllMyEnsUsernames"}});
      return {};
    }
    for (const auto& element : response.result) {
      // An element that is no object, or lacks a usable field, still adds an entry with default
      // values.
      auto entry = std::make_shared<EnsUsernameDto>();
      if (element.is_object()) {
        const auto chain = element.find("chainId");
        // The parser stores non-negative integers as unsigned, so 9223372036854775808 would pass
        // as an integer and turn negative in an int64; such an id is left at its default.
        if (chain != element.end() && chain->is_number_integer() &&
            !(chain->is_number_unsigned() && chain->get<std::uint64_t>() > std::uint64_t(INT64_MAX)))
          entry->chainId = chain->get<std::int64_t>();
        const auto name = element.find("username");
        if (name != element.end() && name->is_string()) entry->username = name->get<std::string>();
      }
      names.push_back(std::move(entry));
    }
  } catch (const std::exception& error) {
    kEnsLog.error("error occurred", {{"procName", "getAllMyEnsUsernames"}, {"msg", error.what()}});
    return {};
  }
  // Duplicates are kept, so a name in both lists appears twice; the pending entries are the
  // table's own objects, not copies.
  if (includePending)
    for (auto& entry : openPendingUsernames()) names.push_back(std::move(entry));
  return names;
}

std::vector<EnsUsernameRef> Service::toSeqOfUsernames() const {
  std::vector<EnsUsernameRef> names;
  names.reserve(m_pendingOrder.size());
  // at() throws on a key missing from the map, so this relies on every ordered key having an
  // entry.
  for (const std::string& key : m_pendingOrder) names.push_back(m_pendingEnsUsernames.at(key));
  return names;
}

std::vector<EnsUsernameRef> Service::openPendingUsernames() const {
  std::vector<EnsUsernameRef> names;
  for (const std::string& key : m_pendingOrder)
    if (const auto& entry = m_pendingEnsUsernames.at(key); isOpen(*entry)) names.push_back(entry);
  return names;
}

namespace {

// The reply's content is ignored: the call counts as done unless it throws.
bool callWithName(const char* method, const char* procName, std::int64_t chainId, const std::string& username) {
  try {
    callPrivateRPC(method, Json::array({chainId, username}));
    return true;
  } catch (const std::exception& error) {
    kEnsLog.error("error occurred", {{"procName", procName}, {"msg", error.what()}});
    return false;
  }
}

}  // namespace

bool Service::add(std::int64_t chainId, const std::string& username) {
  return callWithName("ens_add", "add", chainId, username);
}

bool Service::remove(std::int64_t chainId, const std::string& username) {
  return callWithName("ens_remove", "remove", chainId, username);
}

std::string Service::ensnameResolverAddress(const std::string& ensUsername) {
  try {
    const std::string name = wallet_common::normalizeEnsName(ensUsername);
    std::int64_t chainId = 0;
    if (!appChainId(chainId)) return {};
    const auto response = callPrivateRPC("ens_resolver", Json::array({chainId, name}));
    // A null or other non-string result gives "", which the caller cannot tell from a failure.
    return response.result.is_string() ? response.result.get<std::string>() : std::string();
  } catch (const std::exception& error) {
    kEnsLog.error("Error getting ENS resolver address", {{"err", error.what()}});
    return {};
  }
}

}  // namespace ens
