// The community tokens module, the communities module's child through which an owner
// or token master acts on the community's tokens from QML. The community tokens
// service does the work: it computes the fees of deploying the owner and master
// tokens, collectibles and assets, of airdrops, burns, remote destructions and of
// handing the control node over, keeps the one transaction in preparation, has its
// hashes signed one at a time and sends it. The module carries QML's calls there and
// the service's answers back to the view: the routes' fees, each signature asked for,
// the one error that ends a flow, received tokens and ownership changes.
#pragma once

#include <QVariant>

#include <cstdint>
#include <memory>
#include <string>

class EventEmitter;
namespace community { class Service; }
namespace community_tokens { class Service; }
namespace network { class Service; }
namespace transaction {
class Service;
struct RoutesReadyArgs;
}
namespace records::communities { struct CommunityDto; }
namespace wallet_common { class CurrencyAmount; }

namespace communities::tokens {

class Controller;
class View;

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

  // --- fees, signing and sending, done by the service (module_transactions.cpp) ---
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
  // A route answer of the community send types, with its fees, for the page.
  void suggestedRoutesReady(const transaction::RoutesReadyArgs& args);
  void stopUpdatesForSuggestedRoute();
  void authenticateAndTransfer();
  void onSigningResult(const std::string& signature);
  void onSigningRequested(const std::string& keyUid, const std::string& txHash, const std::string& path,
                          const std::string& address);
  void onTransactionError(const std::string& error);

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

 private:
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;

  // The community whose owner token's holder was asked for last.
  std::shared_ptr<const records::communities::CommunityDto> m_tempCommunityDto;
  // The fee totals last shown: QML holds them until the next answer.
  std::shared_ptr<wallet_common::CurrencyAmount> m_shownNativeFee;
  std::shared_ptr<wallet_common::CurrencyAmount> m_shownFiatFee;
};

}  // namespace communities::tokens
