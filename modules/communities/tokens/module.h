// The community tokens module, the communities module's child through which an owner
// or token master acts on the community's tokens: it computes the fees of deploying
// the owner and master tokens, collectibles and assets, of airdrops, burns, remote
// destructions and of handing the control node over; then has the transaction the
// router built signed hash by hash and sent, and stores a deployment once it went
// out. It also passes received tokens and ownership changes on to QML. One
// transaction is prepared at a time: its values live here between the fee
// computation and the sending, and the latest computation's win.
#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "modules/communities/tokens/input_lists.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/router/deployment_parameters.h"
#include "services/backend_calls/router_calls.h"

class EventEmitter;
namespace community { class Service; }
namespace community_tokens { class Service; }
namespace network { class Service; }
namespace transaction {
class Service;
struct RoutesReadyArgs;
}
namespace records::communities { struct CommunityDto; }
namespace records::router { struct RouterSignTransactionsDto; }
namespace records::wallet { struct TransactionArgs; }
namespace wallet_common { class CurrencyAmount; }

namespace communities::tokens {

class Controller;
class View;

// The kind of transaction in preparation, written by its fee computation.
enum class ContractAction : std::uint8_t {
  None = 0,
  Deploy = 1,
  Airdrop = 2,
  SelfDestruct = 3,
  Burn = 4,
  DeployOwnerToken = 5,
  SetSigner = 6,
};

// One token of an airdrop and the amount minted of it for each wallet.
struct TokenAndAmount {
  community_tokens::CommunityTokenDto communityToken;
  UInt256 amount;
};

class Module {
 public:
  struct Services {
    std::shared_ptr<community_tokens::Service> communityTokens;
    std::shared_ptr<network::Service> network;
    std::shared_ptr<community::Service> community;
    std::shared_ptr<transaction::Service> transaction;
  };

  Module(std::shared_ptr<EventEmitter> events, Services services);
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Publishes the view as "communityTokensModule" and follows the events it answers.
  void load();
  View& view() { return *m_view; }

  // --- fees (module_fees.cpp) ---
  void computeAirdropFee(const std::string& uuid, const std::string& communityId, const std::string& tokensJson,
                         const std::string& walletsJson, const std::string& addressFrom);
  void computeDeployCollectiblesFee(const std::string& uuid, const std::string& communityId,
                                    const std::string& fromAddress, const std::string& name,
                                    const std::string& symbol, const std::string& description,
                                    const std::string& supply, bool infiniteSupply, bool transferable,
                                    bool selfDestruct, std::int64_t chainId, const std::string& imageCropInfoJson);
  void computeDeployAssetsFee(const std::string& uuid, const std::string& communityId,
                              const std::string& fromAddress, const std::string& name, const std::string& symbol,
                              const std::string& description, const std::string& supply, bool infiniteSupply,
                              std::int64_t chainId, const std::string& imageCropInfoJson);
  void computeDeployTokenOwnerFee(const std::string& uuid, const std::string& communityId,
                                  const std::string& fromAddress, const std::string& ownerName,
                                  const std::string& ownerSymbol, const std::string& ownerDescription,
                                  const std::string& masterName, const std::string& masterSymbol,
                                  const std::string& masterDescription, std::int64_t chainId,
                                  const std::string& imageCropInfoJson);
  void computeSetSignerFee(const std::string& uuid, const std::string& communityId, std::int64_t chainId,
                           const std::string& contractAddress, const std::string& addressFrom);
  void computeSelfDestructFee(const std::string& uuid, const std::string& collectiblesToBurnJson,
                              const std::string& contractUniqueKey, const std::string& addressFrom);
  void computeBurnFee(const std::string& uuid, const std::string& contractUniqueKey, const std::string& amount,
                      const std::string& addressFrom);
  void suggestedRoutesReady(const transaction::RoutesReadyArgs& args);
  void stopUpdatesForSuggestedRoute();

  // --- signing and sending (module_sending.cpp) ---
  void authenticateAndTransfer();
  void onSigningResult(const std::string& signature);
  void prepareSignaturesForTransactions(const records::router::RouterSignTransactionsDto& data);
  void onTransactionSent(const records::wallet::TransactionArgs& args);
  void resetTempValues();

  // --- received tokens, ownership and management (module.cpp) ---
  void onOwnerTokenReceived(const std::string& communityId, const std::string& communityName, std::int64_t chainId,
                            const std::string& contractAddress);
  void onCommunityTokenReceived(const std::string& name, const std::string& symbol, const std::string& image,
                                const std::string& communityId, const std::string& communityName,
                                const std::string& balance, std::int64_t chainId, const std::string& txHash,
                                bool isFirst, std::int64_t tokenType, const std::string& accountName,
                                const std::string& accountAddress);
  void onLostOwnership(const std::string& communityId);
  void onOwnerTokenOwnerAddress(std::int64_t chainId, const std::string& contractAddress,
                                const std::string& address, const std::string& addressName);
  void removeCommunityToken(const std::string& communityId, std::int64_t chainId, const std::string& address);
  void refreshCommunityToken(std::int64_t chainId, const std::string& address);
  void declineOwnership(const std::string& communityId);
  void asyncGetOwnerTokenDetails(const std::string& communityId);

  // What the transaction in preparation holds, for the tests and the page.
  const std::string& tempUuid() const { return m_tempUuid; }
  const std::string& tempAddressFrom() const { return m_tempAddressFrom; }
  ContractAction tempContractAction() const { return m_tempContractAction; }
  const records::router::DeploymentParameters& tempDeploymentParams() const { return m_tempDeploymentParams; }
  const records::router::DeploymentParameters& tempOwnerDeploymentParams() const {
    return m_tempOwnerDeploymentParams;
  }
  const records::router::DeploymentParameters& tempMasterDeploymentParams() const {
    return m_tempMasterDeploymentParams;
  }

  // The owner and master deployments of a community, named after it.
  std::pair<records::router::DeploymentParameters, records::router::DeploymentParameters>
  createOwnerAndMasterDeploymentParams(const std::string& communityId) const;
  // The tokens and amounts of an airdrop's list; empty when any entry is unusable.
  std::vector<TokenAndAmount> getTokenAndAmountList(const std::string& tokensJson) const;

 private:
  struct OwnerAndMaster {
    std::string ownerTokenAddress;
    std::string masterTokenAddress;
    bool isDeployed = false;
  };
  OwnerAndMaster getOwnerAndMasterTokenAddresses(const std::string& communityId, std::int64_t chainId) const;
  // Answers a computation that cannot go on, whatever request the router holds.
  void answerFailure(const std::string& uuid, const std::string& reason);
  void sendSignedTransactions();
  void failSending(const char* logMessage, const std::string& property, const std::string& value,
                   const char* errorCode);

  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;

  std::string m_tempUuid;
  std::string m_tempAddressPath;
  std::string m_tempAddressFrom;
  records::router::DeploymentParameters m_tempDeploymentParams;
  ContractAction m_tempContractAction = ContractAction::None;
  records::router::DeploymentParameters m_tempOwnerDeploymentParams;
  records::router::DeploymentParameters m_tempMasterDeploymentParams;
  std::shared_ptr<const records::communities::CommunityDto> m_tempCommunityDto;
  // Hash to its signature's parts, in the order the router named the hashes.
  backend_calls::Signatures m_tempSignatures;
  std::string m_tempHashBeingSigned;
  std::string m_tempKeyUid;
  // The route last handed over for building: it is built once.
  std::string m_builtUuid;
  // The owner token contract whose holder was asked for last.
  std::int64_t m_ownerTokenChainAsked = 0;
  std::string m_ownerTokenContractAsked;
  bool m_ownerTokenAsked = false;
  // The fee totals last shown: QML holds them until the next answer.
  std::shared_ptr<wallet_common::CurrencyAmount> m_shownNativeFee;
  std::shared_ptr<wallet_common::CurrencyAmount> m_shownFiatFee;
};

}  // namespace communities::tokens
