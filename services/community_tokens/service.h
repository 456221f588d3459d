// The community tokens service: deploying, minting, airdropping, burning and
// remotely destroying community tokens, and following their holders.
#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/events/event_subscriptions.h"
#include "core/utils/uint256.h"
#include "qml_bridge/bridge_object.h"
#include "records/community_tokens/community_collectible_owner.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/community_tokens/token_transaction.h"
#include "records/wallet/transaction_event_args.h"

class EventEmitter;
class ThreadPool;
namespace activity_center { class Service; }
namespace community { class Service; }
namespace currency { class Service; }
namespace network { class Service; }
namespace settings { class Service; }
namespace token { class Service; }
namespace transaction { class Service; }
namespace wallet_account { class Service; }
namespace records::rpc { struct RpcResponse; }
namespace transaction { struct SigningRequestArgs; }
namespace records::communities { struct CommunityDto; }
namespace signal_records {
struct WalletSignal;
struct CommunityTokenTransactionStatusChangedSignal;
struct CommunityTokenActionSignal;
}

namespace community_tokens {

struct CommunityTokenReceivedArgs;

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<network::Service> networkService,
          std::shared_ptr<transaction::Service> transactionService,
          std::shared_ptr<token::Service> tokenService, std::shared_ptr<settings::Service> settingsService,
          std::shared_ptr<wallet_account::Service> walletAccountService,
          std::shared_ptr<activity_center::Service> activityCenterService,
          std::shared_ptr<community::Service> communityService,
          std::shared_ptr<currency::Service> currencyService);

  // Loads every community token in the background and follows the backend's token
  // signals: transaction outcomes, token actions and tokens the wallet receives.
  void init();
  // The application controller's tear-down step: stops the token-holder refresh
  // first, so no refresh starts while the graph goes.
  void destroy();

  // --- all community tokens (service_tokens.cpp) ---
  // Reloads every community's tokens in the background; the list is replaced when they
  // arrive, and kept as it was after a logged failure.
  void getAllCommunityTokensAsync();
  // The tokens of every community, in the backend's order.
  const std::vector<CommunityTokenDto>& communityTokens() const { return m_communityTokens; }
  // The first token of that chain with exactly that address; an empty record when none.
  CommunityTokenDto getCommunityTokenBy(std::int64_t chainId, const std::string& contractAddress) const;
  // The token whose contractUniqueKey is `key` (its address folded to lower case);
  // raises VeltrixError "Contract not found" when none is.
  CommunityTokenDto findContractByUniqueId(const std::string& key) const;
  // The key under which a community's owner token is listed before its contract is known.
  static std::string ownerTokenPendingKey(const std::string& communityId) { return communityId + "-owner"; }

  // --- the owner token's holder (service_owner.cpp) ---
  // Asks in the background who holds the owner token of that contract; the answer comes
  // as "communityTokens-ownerTokenOwnerAddress" with the chain and contract asked about.
  // False, and nothing asked, without a task pool.
  bool asyncGetOwnerTokenOwnerAddress(std::int64_t chainId, const std::string& contractAddress);

  // --- transaction outcomes and token actions (service_outcomes.cpp) ---
  // The backend's word on a community token transaction: the stored token brought up to
  // date and the outcome announced by send type; a failure in one is logged.
  void onCommunityTokenTransactionStatusChanged(
      const signal_records::CommunityTokenTransactionStatusChangedSignal& signal);
  void onCommunityTokenAction(const signal_records::CommunityTokenActionSignal& signal);

  // Queries of the tokens the service keeps (none until it loads them). Tokens are
  // matched by chain id and exact address unless a query says otherwise.
  // The first token of that chain with that address in any letter case; an empty one
  // (empty name) when there is none.
  CommunityTokenDto findCommunityToken(std::int64_t chainId, const std::string& contractAddress) const;
  // The backend's remaining supply of a deployed token; the planned supply of one not
  // deployed (yet), also after a logged failure; 0 for a contract the service does not
  // keep. A backend answer that is no decimal number raises ValueError, here and below.
  UInt256 getRemainingSupply(std::int64_t chainId, const std::string& contractAddress) const;
  // The amount remote destruction took of a deployed collectible; 0 otherwise.
  UInt256 getRemoteDestructedAmount(std::int64_t chainId, const std::string& contractAddress) const;
  // The name of the wallet account with that address; empty when there is none.
  std::string contractOwnerName(const std::string& address) const;
  // 1 while a burn of the token is pending (one of the transaction service's pending
  // burns goes to its contract on its chain, letter case aside), else 2.
  std::uint8_t getCommunityTokenBurnState(std::int64_t chainId, const std::string& contractAddress) const;
  // The holders the first pending remote destruction of the token targets (sent to
  // exactly its contract on its chain); none while nothing is pending.
  std::vector<std::string> getRemoteDestructedAddresses(std::int64_t chainId,
                                                        const std::string& contractAddress) const;

  // --- token details (service_details.cpp) ---
  // Starts reading a community's tokens in the background, each with its remaining
  // supply, burn state, remote destruction targets and destroyed amount; they arrive as
  // "communityTokens-communityTokenDetailsLoaded", a failure as
  // "communityTokens-communityTokenDetailsLoadingFailed". False when nothing could be
  // started (no task pool).
  bool getCommunityTokensDetailsAsync(const std::string& communityId);

  // --- received tokens (service_received.cpp) ---
  // The "wallet" signal's report of a community token received by one of the user's
  // accounts: announced as "communityTokens-communityTokenReceived" and registered with
  // the activity center, whose new notifications are passed on. A token of no
  // community is ignored; a report that cannot be read is logged and dropped.
  void processReceivedCommunityToken(const std::string& message, const std::vector<std::string>& accounts);
  // The "wallet" signal's report of community collectibles received: an owner token of
  // a community the user does not own yet is announced (with its pending ownership),
  // an ordinary one as a received token; master tokens, and everything received by a
  // watch-only account, are passed over. A failure stops the rest of the list, logged.
  void processReceivedCollectibles(const std::string& message, const std::vector<std::string>& accounts);

  // --- fees of a token transaction (service_fees.cpp) ---
  // Each computation checks its input, keeps the transaction in preparation
  // (tempValues()) and asks the router for routes under the uuid QML chose; the answer
  // comes as the transaction service's "suggestedRoutesReady". A computation that
  // stops at a check, or fails, answers at once on the same event: its uuid and send
  // type, zero fees, no fees per contract, error code "-1" and the reason.
  // `userPubKey` is the user's chat key, the signer the community's contracts trust.
  void computeDeployCollectiblesFee(const std::string& uuid, const std::string& communityId,
                                    const std::string& fromAddress, const std::string& name,
                                    const std::string& symbol, const std::string& description,
                                    const std::string& supply, bool infiniteSupply, bool transferable,
                                    bool selfDestruct, std::int64_t chainId, const std::string& imageCropInfoJson);
  void computeDeployAssetsFee(const std::string& uuid, const std::string& communityId, const std::string& fromAddress,
                              const std::string& name, const std::string& symbol, const std::string& description,
                              const std::string& supply, bool infiniteSupply, std::int64_t chainId,
                              const std::string& imageCropInfoJson);
  void computeDeployTokenOwnerFee(const std::string& uuid, const std::string& communityId,
                                  const std::string& fromAddress, const std::string& ownerName,
                                  const std::string& ownerSymbol, const std::string& ownerDescription,
                                  const std::string& masterName, const std::string& masterSymbol,
                                  const std::string& masterDescription, std::int64_t chainId,
                                  const std::string& imageCropInfoJson, const std::string& userPubKey);
  // `communityId` is not used: the request's community is that of the first token.
  void computeAirdropFee(const std::string& uuid, const std::string& communityId, const std::string& tokensJsonString,
                         const std::string& walletsJsonString, const std::string& addressFrom);
  void computeSetSignerFee(const std::string& uuid, const std::string& communityId, std::int64_t chainId,
                           const std::string& contractAddress, const std::string& addressFrom,
                           const std::string& userPubKey);
  void computeSelfDestructFee(const std::string& uuid, const std::string& collectiblesToBurnJsonString,
                              const std::string& contractUniqueKey, const std::string& addressFrom);
  void computeBurnFee(const std::string& uuid, const std::string& contractUniqueKey, const std::string& amount,
                      const std::string& addressFrom);
  // Stops the router's updates of the pending route.
  void stopUpdatesForSuggestedRoute();

  struct OwnerAndMasterAddresses {
    std::string ownerTokenAddress;
    std::string masterTokenAddress;
    bool isDeployed = false;  // both addresses known
  };
  // The community's owner and master token contracts on the chain, as its token-owner
  // and token-master permissions name them.
  OwnerAndMasterAddresses getOwnerAndMasterTokenAddresses(const std::string& communityId, std::int64_t chainId) const;
  // The parameters of the community's owner and master tokens, named after it; a
  // ValueError when the community id does not convert into their token URI.
  std::pair<records::router::DeploymentParameters, records::router::DeploymentParameters>
  createOwnerAndMasterDeploymentParams(const std::string& communityId) const;
  // The tokens and amounts of an airdrop list; empty, logged, when any entry is not a
  // known token with a decimal amount (an airdrop is sent whole or not at all).
  std::vector<TokenAndAmount> getTokenAndAmountList(const std::string& tokensJsonString) const;
  // The holders and amounts of a remote destruct list; empty, logged, when the text is
  // no such list or an amount is not a positive integer.
  static std::vector<WalletAndAmount> parseWalletAndAmounts(const std::string& collectiblesToBurnJsonString);
  // The ids of the tokens to destroy, taken from the cached holders of the contract;
  // raises VeltrixError when none can be resolved.
  std::vector<UInt256> getTokensToBurn(const std::vector<WalletAndAmount>& walletAndAmounts,
                                       const CommunityTokenDto& contract) const;

  // --- signing and sending (service_sending.cpp) ---
  // The transaction in preparation, as the last fee computation left it.
  const TokenTransaction& tempValues() const { return m_temp; }
  void resetTempValues();
  // Has the router build the prepared route's transactions; their hashes come back as
  // "signRouterTransactions" and are offered one at a time as
  // "communityTokens-signingRequested". A route is built once: a uuid already handed
  // over does not start again. Every failure of the flow is one
  // "communityTokens-transactionError", after which the temporary values are cleared.
  void authenticateAndTransfer();
  // The signature of the hash last asked for ("0x" and 130 hex digits); the empty
  // text, or any other text, ends the flow (the user did not sign).
  void onSigningResult(const std::string& signature);
  // The router's hashes to sign for a route; another route's are not ours.
  void prepareSignaturesForTransactions(const transaction::SigningRequestArgs& args);
  // The router sent a transaction of a route: a deployment is stored and announced.
  void onTransactionSent(const records::wallet::TransactionArgs& args);
  // Stores a deployed collectible or asset contract; always announces
  // "communityTokens-communityTokenDeploymentStored", with the error on a failure.
  void storeDeployedContract(records::wallet::SendType sendType, const std::string& addressFrom,
                             const std::string& addressTo, std::int64_t chainId, const std::string& txHash,
                             const records::router::DeploymentParameters& params);
  // Stores the owner and master token contracts; always announces
  // "communityTokens-ownerTokenDeploymentStored", with the error on a failure.
  void storeDeployedOwnerContract(const std::string& addressFrom, std::int64_t chainId, const std::string& txHash,
                                  const records::router::DeploymentParameters& ownerParams,
                                  const records::router::DeploymentParameters& masterParams);
  // --- token management (service_management.cpp) ---
  // Forgets the token on the backend, then every record of that chain and exact address;
  // "communityTokens-communityTokenRemoved" follows, a failure (list kept) is logged and
  // announced as "communityTokens-removeCommunityTokenFailed".
  void removeCommunityToken(const std::string& communityId, std::int64_t chainId, const std::string& address);
  // Has the backend follow an owner token's deployment transaction again; a failure is
  // only logged.
  void refreshCommunityToken(std::int64_t chainId, const std::string& address);
  // The user will not finalise the ownership handed over: the community's type-13
  // notification goes, the refusal is registered as a notification, and the pending
  // ownership ends ("communityTokens-finaliseOwnershipStatus" with false) in any case.
  void declineOwnership(const std::string& communityId);
  struct OwnerTokenContract {
    std::int64_t chainId = 0;
    std::string contractAddress;
  };
  // The owner token's contract as the community's first owner-token permission (type 6)
  // names it: its first criterion's first chain; chain 0 and no address when none does.
  static OwnerTokenContract ownerTokenContractOf(const records::communities::CommunityDto& community);
  // Looks the community up (an unknown id gives the empty community, after an error
  // line) and asks who holds its owner token. Nothing is asked without a contract to ask
  // about. The community is returned for the caller to read the answer against.
  records::communities::CommunityDto asyncGetOwnerTokenDetails(const std::string& communityId);
  // Whether an owner-address answer is the one to the latest asyncGetOwnerTokenDetails:
  // an answer to an earlier question, for another contract, must not be read against
  // the community asked about since.
  bool answersOwnerTokenDetails(std::int64_t chainId, const std::string& contractAddress) const;

  // --- token holders (service_holders.cpp) ---
  // Follows the holders of one deployed token of a community in which the user is the
  // control node, owner, admin or token master: they are fetched at once, or when 300 s
  // have passed since the token's last fetch started, and again 300 s after each fetch.
  // False, after a warning, and nothing changed, when the user is not privileged there.
  bool startTokenHoldersManagement(std::int64_t chainId, const std::string& contractAddress);
  // No further fetches; a fetch under way still fills the cache when it ends.
  void stopTokenHoldersManagement();
  // The holders fetched last for the token; none when none were.
  std::vector<CommunityCollectibleOwner> getCommunityTokenOwners(std::int64_t chainId,
                                                                 const std::string& contractAddress) const;
  // Forgets when the token was fetched; the followed token is fetched at once.
  void refreshTokenHolders(const CommunityTokenDto& token);
  // Whether a holders reply answers the fetch of the token started last (any reply of
  // a token never fetched here does): an earlier fetch's reply, arriving after the
  // later one's, holds the older list.
  bool answersTokenHoldersFetch(std::int64_t chainId, const std::string& contractAddress,
                                std::int64_t requestId) const;
  bool tokenHoldersManagementStarted() const { return m_tokenHoldersManagementStarted; }
  const QTimer& tokenHoldersTimer() const { return m_tokenHoldersTimer; }
  // Whole seconds since the Unix epoch; the system clock unless a test sets another.
  using UnixClock = std::function<std::int64_t()>;
  void setClock(UnixClock clock) { m_clock = std::move(clock); }

 public slots:
  void onCommunityTokensDetailsLoaded(const QString& response);
  void onGotAllCommunityTokens(const QString& response);
  void onCommunityTokenOwnersFetched(const QString& response);
  void onGetOwnerTokenOwner(const QString& response);

 private:
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<network::Service> m_networkService;
  std::shared_ptr<transaction::Service> m_transactionService;
  std::shared_ptr<token::Service> m_tokenService;
  std::shared_ptr<settings::Service> m_settingsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::shared_ptr<activity_center::Service> m_activityCenterService;
  std::shared_ptr<community::Service> m_communityService;
  std::shared_ptr<currency::Service> m_currencyService;
  // The stored record of that chain and exact address, or none.
  CommunityTokenDto* storedToken(std::int64_t chainId, const std::string& contractAddress);
  const CommunityTokenDto* storedToken(std::int64_t chainId, const std::string& contractAddress) const;
  // Puts `token` in the place of the stored record of that chain and exact address;
  // nothing when there is none.
  void replaceCommunityToken(std::int64_t chainId, const std::string& contractAddress, const CommunityTokenDto& token);
  void onOwnerTokenDeployStatus(const signal_records::CommunityTokenTransactionStatusChangedSignal& signal);
  void onSetSignerStatus(const signal_records::CommunityTokenTransactionStatusChangedSignal& signal);
  using AmountCall = records::rpc::RpcResponse (*)(std::int64_t, std::string_view);
  // The backend's amount for the contract, or none after a logged failure.
  std::optional<UInt256> backendAmount(AmountCall call, const char* failure, std::int64_t chainId,
                                       const std::string& contractAddress) const;
  std::vector<CommunityTokenDto> m_communityTokens;
  // Keeps a token the backend has just stored: in the list, and also against the reads
  // of the whole list asked before it was stored, which may answer without it.
  void keepStoredToken(const CommunityTokenDto& token);
  // While reads of the whole list are unanswered, what changed in the list since: the
  // tokens stored or replaced, as they are now, and the ones removed. A read's answer
  // is the list with these changes made again, until every read asked before them has
  // answered.
  void noteChangedToken(const CommunityTokenDto& token);
  void noteRemovedToken(std::int64_t chainId, const std::string& address);
  int m_tokenListReadsUnanswered = 0;
  std::vector<CommunityTokenDto> m_changedDuringListReads;
  std::vector<std::pair<std::int64_t, std::string>> m_removedDuringListReads;
  void onWalletSignal(const signal_records::WalletSignal& signal);
  // Names the first account of a wallet report in `args`; false, logged, when the
  // wallet has no such account.
  bool fillReceivingAccount(const std::vector<std::string>& accounts, CommunityTokenReceivedArgs& args) const;
  // Announces a received token and registers its activity-center notification.
  void announceReceivedToken(const CommunityTokenReceivedArgs& args);
  // Passes the reply's new activity-center notifications on, when it has any.
  void forwardActivityCenterNotifications(const records::rpc::RpcResponse& reply);
  // --- fees and sending internals ---
  // Asks the router for the community route; a failure is reported at once.
  void requestCommunityRoute(const std::string& uuid, records::wallet::SendType sendType, std::int64_t chainId,
                             const std::string& accountFrom, const std::string& communityId,
                             const std::string& signerPubKey, const std::vector<std::string>& tokenIds,
                             const std::vector<std::string>& walletAddresses,
                             const std::vector<nlohmann::ordered_json>& transferDetails,
                             const std::string& tokenDeploymentSignature,
                             const nlohmann::ordered_json& ownerTokenParameters,
                             const nlohmann::ordered_json& masterTokenParameters,
                             const nlohmann::ordered_json& deploymentParameters);
  void computeTokenDeploymentFee(const std::string& uuid, const std::string& communityId,
                                 const std::string& fromAddress, std::int64_t chainId, const std::string& supply,
                                 const std::string& imageCropInfoJson, records::router::DeploymentParameters params);
  void computeDeployTokenFee(const std::string& uuid, std::int64_t chainId, const std::string& fromAddress,
                             const std::string& communityId, const records::router::DeploymentParameters& params);
  // Answers the computation of `uuid` with zero fees and the reason, whatever route the
  // router holds.
  void reportFeeFailure(const std::string& uuid, records::wallet::SendType sendType, const std::string& reason);
  void sendSignedTransactions();
  // Ends the flow: one "communityTokens-transactionError", then the values cleared.
  void failTransaction(const char* errorCode);
  void subscribeSendingEvents();
  TokenTransaction m_temp;
  // The uuids whose routes were handed over for building.
  std::vector<std::string> m_builtUuids;
  // Token management and holders.
  struct TokenKey {
    std::int64_t chainId = 0;
    std::string contractAddress;
    friend bool operator==(const TokenKey&, const TokenKey&) = default;
  };
  struct TokenKeyHash {
    std::size_t operator()(const TokenKey& key) const;
  };
  std::optional<TokenKey> m_ownerTokenDetailsAsked;
  // Re-arms the timer for what remains of the token's 300 s, when management is on.
  void restartTokenHoldersTimer(std::int64_t chainId, const std::string& contractAddress);
  void onTokenHoldersTimeout();
  CommunityTokenDto m_tokenHoldersToken;
  bool m_tokenHoldersManagementStarted = false;
  QTimer m_tokenHoldersTimer;
  std::unordered_map<TokenKey, std::int64_t, TokenKeyHash> m_tokenHoldersLastUpdated;
  std::unordered_map<TokenKey, std::vector<CommunityCollectibleOwner>, TokenKeyHash> m_tokenOwnersCache;
  // The number of the holders fetch started last, and per token the one started last
  // for it.
  std::int64_t m_lastTokenHoldersRequest = 0;
  std::unordered_map<TokenKey, std::int64_t, TokenKeyHash> m_tokenHoldersRequestAsked;
  UnixClock m_clock;
  // Last: its handlers go before what they use.
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace community_tokens
