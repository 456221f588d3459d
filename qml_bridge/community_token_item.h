// One token of a community with what the interface shows beside it: chain, deploying
// account, supplies, burn and remote-destruct state, and the token's holders. Copies share
// the holders model.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/utils/uint256.h"
#include "records/community_tokens/community_token_dto.h"

namespace community_tokens {
struct CommunityCollectibleOwner;
}
namespace records::wallet {
struct NetworkDto;
}

namespace bridge {

class TokenOwnersModel;

struct CommunityTokenItem {
  community_tokens::CommunityTokenDto tokenDto;
  QString chainName;
  QString chainIcon;
  QString accountName;
  UInt256 remainingSupply;
  UInt256 destructedAmount;
  std::uint8_t burnState = 0;
  QStringList remoteDestructedAddresses;
  std::shared_ptr<TokenOwnersModel> tokenOwnersModel;
  bool tokenHoldersLoading = false;

  // The supply less the amount destroyed remotely; 0 when more was destroyed than supplied.
  UInt256 shownSupply() const;
};

// An item with a holders model of its own filled from `owners`. Without a network the chain
// name and icon are empty.
CommunityTokenItem initCommunityTokenItem(const community_tokens::CommunityTokenDto& tokenDto,
                                          const records::wallet::NetworkDto* network,
                                          const std::vector<community_tokens::CommunityCollectibleOwner>& owners,
                                          const QString& accountName, std::uint8_t burnState,
                                          const QStringList& remoteDestructedAddresses,
                                          const UInt256& remainingSupply, const UInt256& destructedAmount);

}  // namespace bridge
