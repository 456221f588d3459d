// The tokens of a community, one CommunityTokenItem per token in the order given. Updates
// find a token by its chain id and its exact contract address text (no case folding); an
// update for a token that is not there does nothing.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "qml_bridge/community_token_item.h"
#include "qml_bridge/rows_model.h"
#include "qml_bridge/user_identity.h"
#include "records/communities/member_role.h"

namespace bridge {

class TokenModel : public RowsModel<CommunityTokenItem> {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role {
    ContractUniqueKey = kFirstRole,
    TokenType,
    TokenAddress,
    Name,
    Symbol,
    Description,
    Supply,
    InfiniteSupply,
    Transferable,
    RemoteSelfDestruct,
    ChainId,
    DeployState,
    Image,
    ChainName,
    ChainIcon,
    TokenOwnersModelRole,
    TokenHoldersLoading,
    AccountName,
    AccountAddress,
    RemainingSupply,
    Decimals,
    BurnState,
    RemotelyDestructState,
    PrivilegesLevel,
    MultiplierIndex,  // 281
  };

  explicit TokenModel(QObject* parent = nullptr);

  // Replaces every row (reset, then countChanged).
  void setItems(const std::vector<CommunityTokenItem>& items);
  void appendItem(const CommunityTokenItem& item);
  void removeItemWithChainIdAndAddress(std::int64_t chainId, const QString& address);
  void setTokenHoldersLoading(std::int64_t chainId, const QString& address, bool flag);
  void updateDeployState(std::int64_t chainId, const QString& address, std::uint8_t deployState);
  void updateTokenAddress(std::int64_t chainId, const QString& address, const QString& newAddress);
  void updateBurnState(std::int64_t chainId, const QString& address, std::uint8_t burnState);
  // Role "supply" is reported only when the shown supply (supply less destroyed) changed.
  void updateSupply(std::int64_t chainId, const QString& address, const UInt256& supply,
                    const UInt256& destructedAmount);
  void updateRemainingSupply(std::int64_t chainId, const QString& address, const UInt256& remainingSupply);
  // Also refreshes the holders' states; nothing at all when the list is unchanged.
  void updateRemoteDestructedAddresses(std::int64_t chainId, const QString& address, const QStringList& addresses);
  // Refills the token's holders. When the user owns the community and this is its owner
  // token, the holders are the user's own: their contact id and name become the user's.
  void setCommunityTokenOwners(std::int64_t chainId, const QString& address,
                               const std::vector<community_tokens::CommunityCollectibleOwner>& owners,
                               records::communities::MemberRole communityMemberRole, const UserIdentity& user);
  // A copy of the first token of privileges level 0; an empty item when there is none.
  CommunityTokenItem getOwnerToken() const;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;

 private:
  int rowOf(std::int64_t chainId, const QString& address) const;
  // Sets one field of the found token when it differs, with a dataChanged for its role.
  template <class Field, class Value>
  void updateField(std::int64_t chainId, const QString& address, Field& (*field)(CommunityTokenItem&),
                   const Value& value, int role);
};

}  // namespace bridge
