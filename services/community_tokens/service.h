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
#include <unordered_map>
#include <vector>

#include "core/events/event_subscriptions.h"
#include "core/utils/uint256.h"
#include "qml_bridge/bridge_object.h"
#include "records/community_tokens/community_collectible_owner.h"
#include "records/community_tokens/community_token_dto.h"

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
  // False, and nothing asked, for an empty contract address or without a task pool.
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
  CommunityTokenDto getCommunityToken(std::int64_t chainId, const std::string& contractAddress) const;
  // The backend's remaining supply of a deployed token; the planned supply of one not
  // deployed (yet), also after a logged failure; 0 for a contract the service does not
  // keep.
  UInt256 getRemainingSupply(std::int64_t chainId, const std::string& contractAddress) const;
  // The amount remote destruction took of a deployed collectible; 0 otherwise.
  UInt256 getRemoteDestructedAmount(std::int64_t chainId, const std::string& contractAddress) const;
  // The name of the wallet account with that address; empty when there is none.
  std::string contractOwnerName(const std::string& address) const;
  // 1 while a burn of the token is pending, else 2; no transactions are pending until
  // the transaction service keeps them.
  std::uint8_t getCommunityTokenBurnState(std::int64_t chainId, const std::string& contractAddress) const;
  // The holders a pending remote destruction of the token targets; none while nothing
  // is pending.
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
  // Puts `token` in the place of the stored record of that chain and exact address;
  // nothing when there is none.
  void replaceCommunityToken(std::int64_t chainId, const std::string& contractAddress, const CommunityTokenDto& token);
  void onOwnerTokenDeployStatus(const signal_records::CommunityTokenTransactionStatusChangedSignal& signal);
  void onSetSignerStatus(const signal_records::CommunityTokenTransactionStatusChangedSignal& signal);
  const CommunityTokenDto* findCommunityToken(std::int64_t chainId, const std::string& contractAddress) const;
  using AmountCall = records::rpc::RpcResponse (*)(std::int64_t, std::string_view);
  // The backend's amount for the contract, or none after a logged failure.
  std::optional<UInt256> backendAmount(AmountCall call, const char* failure, std::int64_t chainId,
                                       const std::string& contractAddress) const;
  std::vector<CommunityTokenDto> m_communityTokens;
  void onWalletSignal(const signal_records::WalletSignal& signal);
  // Names the first account of a wallet report in `args`; false, logged, when the
  // wallet has no such account.
  bool fillReceivingAccount(const std::vector<std::string>& accounts, CommunityTokenReceivedArgs& args) const;
  // Announces a received token and registers its activity-center notification.
  void announceReceivedToken(const CommunityTokenReceivedArgs& args);
  // Passes the reply's new activity-center notifications on, when it has any.
  void forwardActivityCenterNotifications(const records::rpc::RpcResponse& reply);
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
  UnixClock m_clock;
  // Last: its handlers go before what they use.
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace community_tokens
