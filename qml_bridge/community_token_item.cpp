/*
 * Builds the display record of a community token from its stored data and the values the caller
 * supplies, and derives the supply to show. initCommunityTokenItem copies its inputs, converts
 * UTF-8 texts to QString and fills a new holders model; the network is only read during the call,
 * so the item keeps no pointer to it.
 */
#include "qml_bridge/community_token_item.h"

#include "qml_bridge/token_owners_model.h"
#include "records/community_tokens/community_collectible_owner.h"
#include "records/wallet/network_dto.h"

namespace bridge {

UInt256 CommunityTokenItem::shownSupply() const {
  const UInt256& supply = tokenDto.supply;
  // Comparing first keeps the unsigned subtraction from wrapping: supply 10 with 3 destroyed gives
  // 7, supply 3 with 10 destroyed gives 0.
  return supply > destructedAmount ? supply - destructedAmount : UInt256();
}

CommunityTokenItem initCommunityTokenItem(const community_tokens::CommunityTokenDto& tokenDto,
                                          const records::wallet::NetworkDto* network,
                                          const std::vector<community_tokens::CommunityCollectibleOwner>& owners,
                                          const QString& accountName, std::uint8_t burnState,
                                          const QStringList& remoteDestructedAddresses,
                                          const UInt256& remainingSupply, const UInt256& destructedAmount) {
  CommunityTokenItem item;
  item.tokenDto = tokenDto;
  if (network) {
    item.chainName = QString::fromStdString(network->chainName);
    item.chainIcon = QString::fromStdString(network->iconUrl);
  }
  item.accountName = accountName;
  item.burnState = burnState;
  item.remoteDestructedAddresses = remoteDestructedAddresses;
  item.remainingSupply = remainingSupply;
  item.destructedAmount = destructedAmount;
  std::vector<TokenOwnersItem> holders;
  holders.reserve(owners.size());
  // Every holder is given the token's whole address list, not a part picked for that holder.
  for (const auto& owner : owners)
    holders.push_back(initTokenOwnersItem(QString::fromStdString(owner.contactId), QString::fromStdString(owner.name),
                                          QString::fromStdString(owner.imageSource), owner.collectibleOwner,
                                          remoteDestructedAddresses));
  // A new model per call: copies of this item share it, items built separately do not.
  item.tokenOwnersModel = std::make_shared<TokenOwnersModel>();
  item.tokenOwnersModel->setItems(holders);
  return item;
}

}  // namespace bridge
