// The transaction service: the wallet's router. It asks the backend for route
// suggestions, hands a chosen route through building, signing and sending, and
// reports each step on the event bus; besides, the pending transactions, the decoding
// of a transaction's input data and the signing of a hash by password.
//
// Routes and sending progress come back as backend signals. The service keeps one
// pending route request (its uuid and send type); only answers to it are delivered.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "qml_bridge/bridge_object.h"
#include "records/router/router_path_dto.h"
#include "records/wallet/transaction_event_args.h"
#include "services/backend_calls/router_calls.h"

class EventEmitter;
class EventSubscriptions;
class ThreadPool;
namespace currency { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace signal_records { struct WalletSignal; }
namespace records::router { struct SendDetailsDto; struct RouterTransactionDetailsDto; }
namespace wallet_common { struct TransactionDto; enum class PendingTransactionType : std::uint8_t; }

namespace transaction {

struct RoutesReadyArgs;
using records::wallet::SendType;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<currency::Service> currencyService,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<settings::Service> settingsService, std::shared_ptr<token::Service> tokenService);
  ~Service() override;

  // Subscribes the wallet history, routes and sending signal handlers.
  void init();
  // The application controller's tear-down step: no signal reaches the service after it.
  void destroy();

  const std::string& pendingRequestUuid() const { return m_pendingRequestUuid; }
  SendType pendingSendType() const { return m_pendingSendType; }

  // --- route requests (service_routes.cpp) ---
  // Amounts are decimal texts in the token's smallest unit; token and toToken are
  // group keys (the collectible's key for collectible transfers). The answer, or the
  // failure, comes as "suggestedRoutesReady".
  void suggestedRoutes(const std::string& uuid, SendType sendType, const std::string& accountFrom,
                       const std::string& accountTo, const std::string& token, bool tokenIsOwnerToken,
                       const std::string& amountIn, const std::string& toToken, const std::string& amountOut,
                       std::int64_t fromChainID, std::int64_t toChainID, double slippagePercentage,
                       const std::string& routeOrder, const backend_calls::ExtraParams& extraParams);
  void suggestedCommunityRoutes(const std::string& uuid, SendType sendType, std::int64_t chainId,
                                const std::string& accountFrom, const std::string& communityID,
                                const std::string& signerPubKey, const std::vector<std::string>& tokenIds,
                                const std::vector<std::string>& walletAddresses,
                                const std::vector<nlohmann::ordered_json>& transferDetails,
                                const std::string& tokenDeploymentSignature,
                                const nlohmann::ordered_json& ownerTokenParameters,
                                const nlohmann::ordered_json& masterTokenParameters,
                                const nlohmann::ordered_json& deploymentParameters);
  void stopSuggestedRoutesAsyncCalculation();
  // Re-evaluates one path on a worker; a new route comes back as a routes signal.
  void reevaluateRouterPath(const std::string& uuid, const std::string& pathName, std::int64_t chainId,
                            bool isApprovalTx);

  // --- route answers (service_routes.cpp) ---
  // Turns an answer to the pending request into "suggestedRoutesReady"; an answer to
  // another request is dropped.
  void processSuggestedRoutes(const std::string& uuid, const records::router::RouterPaths& routerPaths,
                              const std::string& rawPaths, const std::string& errCode,
                              const std::string& errDescription);
  // Emits the report when it belongs to the pending request.
  void emitSuggestedRoutesReady(const RoutesReadyArgs& args);
  // Fills the community fee fields: the fees per path and the totals in the chain's
  // native token and in the user's currency.
  void updateCommunityRoute(RoutesReadyArgs& args, const records::router::RouterPaths& route);

  // --- building, signing and sending (service_sending.cpp) ---
  // "" when the backend took the request, else the error text.
  std::string buildTransactionsForRoute(const std::string& uuid);
  std::string sendSignedRouteTransactions(const std::string& uuid, const backend_calls::Signatures& signatures);
  // The signature of the hash by the account's key, or the error text; the password
  // (as the caller prepared it) is never logged.
  std::pair<std::string, std::string> signMessage(const std::string& address, const std::string& password,
                                                  const std::string& hash);
  std::vector<std::shared_ptr<wallet_common::TransactionDto>> loadPendingTransactions();
  std::vector<std::shared_ptr<wallet_common::TransactionDto>> pendingTransactionsOfType(
      wallet_common::PendingTransactionType type);
  // The answer is "transactionDecoded".
  void fetchDecodedTxData(const std::string& txHash, const std::string& data);

  // --- fees of one path of a pending route (service_fees.cpp) ---
  // Each returns "" when the backend took it, else the error text (logged).
  std::string setFeeMode(std::int64_t feeMode, const std::string& routerInputParamsUuid, const std::string& pathName,
                         std::int64_t chainId, bool isApprovalTx, const std::string& communityId);
  // The gas prices are decimal texts of base units ("" for 0); any other text is
  // refused before anything is sent.
  std::string setCustomTxDetails(std::int64_t nonce, std::int64_t gasAmount, const std::string& gasPrice,
                                 const std::string& maxFeesPerGas, const std::string& priorityFee,
                                 const std::string& routerInputParamsUuid, const std::string& pathName,
                                 std::int64_t chainId, bool isApprovalTx, const std::string& communityId);
  // The backend's estimate for the gas prices; 0 on any failure (logged).
  std::int64_t getEstimatedTime(std::int64_t chainId, const std::string& gasPrice, const std::string& maxFeesPerGas,
                                const std::string& priorityFee);

 public slots:
  void onFetchDecodedTxData(const QString& response);

 private:
  void handleWalletEvent(const signal_records::WalletSignal& signal);
  void handleSuggestedRoutes(const signal_records::WalletSignal& signal);
  void handleSendingStarted(const signal_records::WalletSignal& signal);
  void handleSignTransactions(const signal_records::WalletSignal& signal);
  void handleTransactionsSent(const signal_records::WalletSignal& signal);
  void handleStatusChanged(const signal_records::WalletSignal& signal);
  void routerTransactionsSent(const std::shared_ptr<const records::router::SendDetailsDto>& sendDetails,
                              const std::vector<std::shared_ptr<records::router::RouterTransactionDetailsDto>>& transactions);
  void failRouteRequest(const std::string& uuid, const std::string& message);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<currency::Service> m_currencyService;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<token::Service> m_tokenService;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  std::string m_pendingRequestUuid;
  SendType m_pendingSendType = SendType::Transfer;
};

}  // namespace transaction
