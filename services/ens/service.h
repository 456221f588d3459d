// The ENS service: the profile's ENS usernames in the backend (listing, adding,
// removing, the resolver), the names whose register, key-setting or release
// transaction was sent, and the lookups that run in the background (availability,
// details, the registrar's address), each answered by an event. Main thread; the
// tasks touch no state of the service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"
#include "records/ens/ens_username_dto.h"

class EventEmitter;
class ThreadPool;
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }
namespace records::wallet { struct TransactionArgs; }

namespace ens {

using records::ens::EnsUsernameDto;
using records::ens::EnsUsernameRef;

// "<username>-<chainId>": the key of a name in the table of sent names.
std::string ensUsernameKey(const std::string& username, std::int64_t chainId);

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService);
  ~Service() override;

  // Once after login: follows the transaction events, asks for the registrar's
  // address and restores the names of the pending ENS transactions.
  void init();
  // The application controller's tear-down step: no event reaches the service after it.
  void destroy();

  // --- usernames (service.cpp) ---
  // The backend's list ("ens_getEnsUsernames"), then with includePending the sent
  // names whose transaction is still open. Empty after a logged failure.
  std::vector<EnsUsernameRef> getAllMyEnsUsernames(bool includePending);
  // Every sent name, in the table's order, whatever its transaction's outcome.
  std::vector<EnsUsernameRef> toSeqOfUsernames() const;
  // The sent names whose transaction has no outcome yet (neither "Success" nor "Failed").
  std::vector<EnsUsernameRef> openPendingUsernames() const;
  // "ens_add" / "ens_remove" with [chainId, username]; false after a logged failure.
  bool add(std::int64_t chainId, const std::string& username);
  bool remove(std::int64_t chainId, const std::string& username);
  // The resolver of the normalised name on the app chain; "" on any failure.
  std::string ensnameResolverAddress(const std::string& ensUsername);

  // --- background lookups (service_lookups.cpp) ---
  // "already-connected" at once when the profile holds the name on the app chain;
  // otherwise the answer comes as "ensUsernameAvailabilityChecked" from a task.
  void checkEnsUsernameAvailability(const std::string& ensUsername, bool isVeltrix);
  // The answer comes as "ensUsernameDetailsFetched".
  void fetchDetailsForEnsUsername(std::int64_t chainId, const std::string& ensUsername);

 public slots:
  void onEnsUsernameAvailabilityChecked(const QString& response);
  void onEnsUsernameDetailsFetched(const QString& response);
  void onEnsRegisteredAddressFetched(const QString& response);

 private:
  void startRegisteredAddressTask(std::int64_t chainId);
  void restorePendingUsernames();
  // --- transactions (service_transactions.cpp) ---
  void onTransactionSent(const records::wallet::TransactionArgs& args);
  void onTransactionStatusChanged(const records::wallet::TransactionArgs& args);
  // The app network's chain id; none when it cannot be resolved.
  bool appChainId(std::int64_t& chainId) const;

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<transaction::Service> m_transactionService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<token::Service> m_tokenService;
  // The sent names by ensUsernameKey, in the order first stored (a later entry under a
  // key takes the earlier one's place).
  std::vector<std::string> m_pendingOrder;
  std::unordered_map<std::string, EnsUsernameRef> m_pendingEnsUsernames;
  EventSubscriptions m_subscriptions;
};

}  // namespace ens
