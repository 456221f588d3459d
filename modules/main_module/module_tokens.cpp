// The main module's part that keeps the community sections' token lists in line with
// the community tokens service.
#include "modules/main_module/module.h"

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/log/log.h"
#include "core/utils/token_keys.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "modules/main_module/token_details.h"
#include "modules/main_module/view.h"
#include "qml_bridge/community_token_item.h"
#include "qml_bridge/section_model.h"
#include "qml_bridge/token_model.h"
#include "qml_bridge/token_owners_model.h"
#include "qml_bridge/user_identity.h"
#include "services/community_tokens/service.h"
#include "services/network/network_items.h"
#include "services/network/service.h"

namespace main_module {
namespace {

const vlog::Logger kLog{"app-controller"};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The token's item with its chain's name and icon, when the network service knows the
// chain; a network list that cannot be read leaves them empty (the lookup logged why).
template <class... Rest>
bridge::CommunityTokenItem itemOnChain(network::Service* networks, const community_tokens::CommunityTokenDto& token,
                                       const Rest&... rest) {
  // Declared outside the try block because the item below takes a bare pointer into it: the
  // network has to stay alive until initCommunityTokenItem returns. It stays null when there is no
  // network service or when the lookup throws, and the item is then made without a chain.
  std::shared_ptr<network::NetworkItem> chain;
  try {
    if (networks) chain = networks->getNetworkByChainId(token.chainId);
  } catch (const VeltrixError& error) {
    // The error ends here so that one token with an unreadable chain does not stop the other
    // tokens of a list from being shown.
    kLog.warn("the token's chain is unknown", {{"chainId", token.chainId}, {"error", error.what()}});
  }
  return bridge::initCommunityTokenItem(token, chain ? &chain->dto() : nullptr, rest...);
}

}  // namespace

// The handlers below reach a community's token list through this method, and null covers three
// cases: no view, no such section, or a section without a token model. The pointer is borrowed.
// The item is a local copy that goes away on return, so the model has to be held elsewhere too,
// and callers use it at once instead of keeping it.
bridge::TokenModel* Module::sectionTokens(const QString& sectionId) const {
  if (!m_view) return nullptr;
  const bridge::SectionItem item = m_view->viewModel().getSectionItemById(sectionId);
  return item.id.isEmpty() ? nullptr : item.communityTokens.get();
}

// Builds the item for a single token by asking the service for each part.
// onCommunityTokensDetailsLoaded builds whole lists and takes the supply, burn and destruction
// values from details loaded beforehand.
bridge::CommunityTokenItem Module::createCommunityTokenItem(const community_tokens::CommunityTokenDto& token) const {
  community_tokens::Service* service = m_services.communityTokens.get();
  network::Service* networks = m_services.network.get();
  using Owners = std::vector<community_tokens::CommunityCollectibleOwner>;
  // Without the service the item still appears, made from its record with the same placeholder
  // values that a token without details gets in onCommunityTokensDetailsLoaded.
  if (!service) return itemOnChain(networks, token, Owners{}, QString(), std::uint8_t(2), QStringList(), UInt256(), UInt256());
  const auto holders = service->getCommunityTokenOwners(token.chainId, token.address);
  // A token without a deployer has no address to look a name up by, so its account name stays
  // empty.
  const QString accountName = token.deployer.empty() ? QString() : qs(service->contractOwnerName(token.deployer));
  // For an infinite supply zero is only a filler and the service is not asked. A remaining supply
  // of zero therefore means that nothing is left only when infiniteSupply is false.
  const UInt256 remaining = token.infiniteSupply ? UInt256() : service->getRemainingSupply(token.chainId, token.address);
  const std::uint8_t burnState = service->getCommunityTokenBurnState(token.chainId, token.address);
  QStringList targets;
  for (const std::string& address : service->getRemoteDestructedAddresses(token.chainId, token.address))
    targets << qs(address);
  const UInt256 destructed = service->getRemoteDestructedAmount(token.chainId, token.address);
  return itemOnChain(networks, token, holders, accountName, burnState, targets, remaining, destructed);
}

void Module::onCommunityTokenDeploymentStored(const community_tokens::CommunityTokenDto& communityToken,
                                              const QString& error) {
  // A non-empty error means that the token was not stored, so no row is added for it.
  if (!error.isEmpty()) {
    kLog.error("Cannot update section model, due to error storing community token: ", {{"error", error}});
    return;
  }
  // The token carries its own community id, which is also the id of the section whose list gets
  // the row.
  bridge::TokenModel* tokens = sectionTokens(qs(communityToken.communityId));
  if (!tokens) {
    kLog.error("Cannot update section model, due to missing community with id: ",
               {{"communityId", communityToken.communityId}});
    return;
  }
  tokens->appendItem(createCommunityTokenItem(communityToken));
}

void Module::onOwnerTokensDeploymentStored(const community_tokens::CommunityTokenDto& ownerToken,
                                           const community_tokens::CommunityTokenDto& masterToken,
                                           const QString& error) {
  if (!error.isEmpty()) {
    kLog.error("Cannot update section model, due to error storing owner tokens: ", {{"error", error}});
    return;
  }
  // Both tokens go into one list, found by the owner token's community id; the master token's own
  // id is not consulted.
  bridge::TokenModel* tokens = sectionTokens(qs(ownerToken.communityId));
  if (!tokens) {
    kLog.error("Cannot update section model, due to missing community with id: ",
               {{"communityId", ownerToken.communityId}});
    return;
  }
  // The two rows are added together or not at all, since both checks come before the first append.
  // The owner token comes first.
  tokens->appendItem(createCommunityTokenItem(ownerToken));
  tokens->appendItem(createCommunityTokenItem(masterToken));
}

void Module::onCommunityTokenDeployStateChanged(const QString& communityId, std::int64_t chainId,
                                                const QString& contractAddress, std::uint8_t deployState) {
  // The token is picked by chain id and contract address together, because the same address can
  // exist on more than one chain. A community without a token list is passed over silently, as in
  // the other update handlers below.
  if (bridge::TokenModel* tokens = sectionTokens(communityId))
    tokens->updateDeployState(chainId, contractAddress, deployState);
}

// Until their contracts are deployed the owner and master tokens stand under addresses
// made of the deployment's transaction hash; the real addresses replace them here.
void Module::onOwnerTokenDeployStateChanged(const QString& communityId, std::int64_t chainId,
                                            const QString& ownerContractAddress,
                                            const QString& masterContractAddress, std::uint8_t deployState,
                                            const QString& transactionHash) {
  bridge::TokenModel* tokens = sectionTokens(communityId);
  if (!tokens) return;
  // With a transaction hash "0xab" the rows stand under "0xab-master" and "0xab-owner" and get the
  // real addresses here. Without a hash there is no such address to search for, and the rows are
  // expected under their real addresses already.
  if (!transactionHash.isEmpty()) {
    tokens->updateTokenAddress(chainId, transactionHash + "-master", masterContractAddress);
    tokens->updateTokenAddress(chainId, transactionHash + "-owner", ownerContractAddress);
  }
  // This has to come after the addresses are replaced: the rows are looked up by the real contract
  // addresses, which a freshly deployed pair gets only in the step above.
  tokens->updateDeployState(chainId, ownerContractAddress, deployState);
  tokens->updateDeployState(chainId, masterContractAddress, deployState);
}

void Module::onCommunityTokenSupplyChanged(const QString& communityId, std::int64_t chainId,
                                           const QString& contractAddress, const UInt256& supply,
                                           const UInt256& remainingSupply, const UInt256& destructedAmount) {
  bridge::TokenModel* tokens = sectionTokens(communityId);
  if (!tokens) return;
  // The destructed amount travels with the supply, and the remaining supply has its own call. The
  // three amounts share one type and come in a different order in this method's parameters, so a
  // mix-up would compile.
  tokens->updateSupply(chainId, contractAddress, supply, destructedAmount);
  tokens->updateRemainingSupply(chainId, contractAddress, remainingSupply);
}

void Module::onCommunityTokenRemoved(const QString& communityId, std::int64_t chainId,
                                     const QString& contractAddress) {
  if (bridge::TokenModel* tokens = sectionTokens(communityId))
    tokens->removeItemWithChainIdAndAddress(chainId, contractAddress);
}

void Module::onBurnStateChanged(const QString& communityId, std::int64_t chainId, const QString& contractAddress,
                                std::uint8_t burnState) {
  if (bridge::TokenModel* tokens = sectionTokens(communityId))
    tokens->updateBurnState(chainId, contractAddress, burnState);
}

void Module::onFinaliseOwnershipStatusChanged(bool isPending, const QString& communityId) {
  // The mark belongs to the section and not to one of its tokens, so it goes to the section model
  // and needs no token list.
  if (m_view) m_view->viewModel().setIsPendingOwnershipRequest(communityId, isPending);
}

void Module::onRemoteDestructed(const QString& communityId, std::int64_t chainId, const QString& contractAddress,
                                const QStringList& addresses) {
  if (bridge::TokenModel* tokens = sectionTokens(communityId))
    tokens->updateRemoteDestructedAddresses(chainId, contractAddress, addresses);
}

void Module::onCommunityTokensDetailsLoaded(const QString& communityId,
                                            const std::vector<community_tokens::CommunityTokenDto>& communityTokens,
                                            const nlohmann::ordered_json& communityTokenJsonItems) {
  // The list is checked before an item is built or a model touched, so if the check throws, the
  // rows on show stay as they were.
  checkTokenDetailsList(communityTokenJsonItems);
  community_tokens::Service* service = m_services.communityTokens.get();
  network::Service* networks = m_services.network.get();
  using Owners = std::vector<community_tokens::CommunityCollectibleOwner>;
  std::vector<bridge::CommunityTokenItem> items;
  items.reserve(communityTokens.size());
  for (const community_tokens::CommunityTokenDto& token : communityTokens) {
    // These holders are used only for a token whose details are found; the fallback below passes
    // an empty list instead.
    const auto holders =
        service ? service->getCommunityTokenOwners(token.chainId, token.address)
                : std::vector<community_tokens::CommunityCollectibleOwner>{};
    // The name does not depend on the details, so it is worked out ahead of them and the fallback
    // item shows it too.
    const QString accountName =
        token.deployer.empty() || !service ? QString() : qs(service->contractOwnerName(token.deployer));
    const std::optional<TokenDetails> details = tokenDetailsFor(communityTokenJsonItems, token.address);
    // A token without details is not left out. With three tokens and details for two, three items
    // are made, in the order of communityTokens.
    if (!details) {
      // Shown from its record alone: nothing left, nothing pending, no holders.
      kLog.error("Token details not found for token", {{"name", token.name}, {"address", token.address}});
      items.push_back(itemOnChain(networks, token, Owners{}, accountName, std::uint8_t(2), QStringList(), UInt256(), UInt256()));
      continue;
    }
    // Burn state, destructed addresses and both amounts come from the loaded details, which spares
    // the separate service calls that createCommunityTokenItem makes for them.
    items.push_back(itemOnChain(networks, token, holders, accountName, details->burnState,
                                details->remoteDestructedAddresses, details->remainingSupply,
                                details->destructedAmount));
  }
  // The finished list is set in one go, and the loading mark is cleared after it, so that the end
  // of loading is not announced while the old rows are still in place. The mark is cleared even
  // when the section has no token list.
  if (bridge::TokenModel* tokens = sectionTokens(communityId)) tokens->setItems(items);
  if (m_view) m_view->viewModel().setTokensLoading(communityId, false);
}

void Module::onCommunityTokensDetailsFailed(const QString& communityId) {
  // Only the loading mark goes; the tokens already listed are kept.
  if (m_view) m_view->viewModel().setTokensLoading(communityId, false);
}

// Gives an empty string, not an empty JSON object, when the section or its token list is not
// found. Callers have to test for that before they parse the result.
QString Module::getOwnerTokenAsJson(const QString& communityId) const {
  const bridge::TokenModel* tokens = sectionTokens(communityId);
  if (!tokens) return {};
  const bridge::CommunityTokenItem owner = tokens->getOwnerToken();
  // The braces become a JSON object because each entry is a pair that starts with a string; an
  // entry of another shape would turn the whole value into an array. The ordered type keeps the
  // keys in the order written here.
  const nlohmann::ordered_json summary{
      {"symbol", owner.tokenDto.symbol},
      {"chainName", owner.chainName.toStdString()},
      {"accountName", owner.accountName.toStdString()},
      {"accountAddress", owner.tokenDto.deployer},
      {"contractUniqueKey", contractUniqueKey(owner.tokenDto.chainId, owner.tokenDto.address)},
  };
  return qs(summary.dump());
}

void Module::startTokenHoldersManagement(const QString& communityId, std::int64_t chainId,
                                         const QString& contractAddress) {
  if (!m_services.communityTokens) return;
  // A refused request brings no holders: a loading mark would stay for good.
  if (!m_services.communityTokens->startTokenHoldersManagement(chainId, contractAddress.toStdString())) return;
  // The request is already accepted at this point, so a missing list or token means only that no
  // loading mark is set; the holders are still being fetched.
  bridge::TokenModel* tokens = sectionTokens(communityId);
  if (!tokens) return;
  for (const bridge::CommunityTokenItem& item : tokens->items()) {
    // The row is identified by chain and address, and the address has to match exactly, letter
    // case included.
    if (item.tokenDto.chainId != chainId || qs(item.tokenDto.address) != contractAddress) continue;
    // A token that shows holders already keeps showing them while they are fetched again.
    if (!item.tokenOwnersModel || item.tokenOwnersModel->rowCount() == 0)
      tokens->setTokenHoldersLoading(chainId, contractAddress, true);
    // Leaving right after the match also means that the loop does not go on over a list that
    // setTokenHoldersLoading may just have changed.
    return;
  }
}

// No token is named: the service itself knows which holders it is following since
// startTokenHoldersManagement.
void Module::stopTokenHoldersManagement() {
  if (m_services.communityTokens) m_services.communityTokens->stopTokenHoldersManagement();
}

void Module::onCommunityTokenOwnersFetched(const QString& communityId, std::int64_t chainId,
                                           const QString& contractAddress,
                                           const std::vector<community_tokens::CommunityCollectibleOwner>& owners) {
  if (!m_view) return;
  // The section item is read directly and not through sectionTokens, because the user's role in
  // the community is needed along with the token list.
  const bridge::SectionItem section = m_view->viewModel().getSectionItemById(communityId);
  if (section.id.isEmpty() || !section.communityTokens) return;
  global::UserProfile* profile = global::getUserProfile();
  // The user's role, public key and name go along with the owners, so the model can tell the
  // user's own entry and rights without asking the profile itself.
  section.communityTokens->setCommunityTokenOwners(chainId, contractAddress, owners, section.memberRole,
                                                   bridge::UserIdentity{profile->getPubKey(), profile->getName()});
}

void Module::errorLoadingTokenHolders(const QString& communityId, std::int64_t chainId,
                                      const QString& contractAddress) {
  // Takes back the mark that startTokenHoldersManagement set, so a failed fetch does not look as
  // if it were still running. Holders already shown are not touched here.
  if (bridge::TokenModel* tokens = sectionTokens(communityId))
    tokens->setTokenHoldersLoading(chainId, contractAddress, false);
}

}  // namespace main_module
