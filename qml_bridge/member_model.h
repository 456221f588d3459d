// The members of a section or of a chat, in one fixed order (UserItem::compare: online
// people first, then by shown name, then by public key), found by public key through an
// index. Every change is reported with the narrowest notification: row inserts, removals
// and moves, or dataChanged naming exactly the roles that changed, in the order the
// operation found them.
//
// Rows are shared with the caller (std::shared_ptr). Airdrop addresses set for people who
// are not rows yet are remembered and given to their rows when they arrive. A public key
// without a row makes every update a no-op.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/member_item.h"

namespace bridge {

class MemberModel : public BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged)
 public:
  enum Role {
    PubKey = kFirstRole,
    CompressedPubKey,
    IsCurrentUser,
    DisplayName,
    PreferredDisplayName,
    UsesDefaultName,
    EnsName,
    IsEnsVerified,
    LocalNickname,
    Alias,
    Icon,
    ColorId,
    OnlineStatusRole,
    IsContact,
    IsVerified,
    IsUntrustworthy,
    TrustStatusRole,
    IsBlocked,
    ContactRequest,
    MemberRoleRole,
    Joined,
    RequestToJoinId,
    RequestToJoinLoading,
    DeclineRequestToJoinLoading,
    AirdropAddress,
    MembershipRequestState,
    EmojiHash,  // 283
  };

  using Items = std::vector<std::shared_ptr<MemberItem>>;

  explicit MemberModel(QObject* parent = nullptr);
  ~MemberModel() override;

  const Items& items() const { return m_items; }

  // Replaces every row (reset, then countChanged); repeated keys are kept.
  void setItems(const Items& items);
  // Inserts the people who have no row yet (the first of a repeated key) at their sorted
  // places, neighbouring rows as one insert; countChanged once. Nothing new: no signal.
  void addItems(const Items& items);
  // Makes the rows the given people: removes the others, updates the names, picture,
  // contact, membership and trust fields of the present ones, adds the new ones.
  void updateToItems(const Items& items);
  void removeItemById(const QString& pubKey);
  // The row must lie inside the list.
  void removeItemByIndex(int row);
  // Updates one row; answers the roles that changed (also sent as one dataChanged), and
  // moves the row when its place changed. An empty alias keeps the row's alias, a
  // membership request state of 0 keeps the row's state.
  QList<int> updateItem(const QString& pubKey, const QString& displayName, const QString& ensName,
                        bool isEnsVerified, const QString& localNickname, const QString& alias,
                        const QString& icon, bool isContact, bool isBlocked, MemberRole memberRole,
                        bool joined, std::uint8_t membershipRequestState, TrustStatus trustStatus,
                        std::uint8_t contactRequest);
  // updateItem with the row's own member role, joined flag and membership request state.
  void updateContactFields(const QString& pubKey, const QString& displayName, const QString& ensName,
                           bool isEnsVerified, const QString& localNickname, const QString& alias,
                           const QString& icon, bool isContact, bool isBlocked, TrustStatus trustStatus,
                           std::uint8_t contactRequest);
  void setName(const QString& pubKey, const QString& displayName, const QString& ensName,
               const QString& localNickname);
  void setOnlineStatus(const QString& pubKey, OnlineStatus onlineStatus);
  void setIcon(const QString& pubKey, const QString& icon);
  void setRequestToJoinLoading(const QString& pubKey, bool flag);
  void setDeclineRequestToJoinLoading(const QString& pubKey, bool flag);
  void setMembershipRequestState(const QString& pubKey, std::uint8_t state);
  // Sets the row's address, or remembers it (an empty address forgets) for a person
  // without a row.
  void setAirdropAddress(const QString& pubKey, const QString& address);
  // Moves one row to its sorted place; a row past the end is ignored.
  void resortItem(int row);
  bool containsPubKey(const QString& pubKey) const { return m_index.contains(pubKey); }
  QStringList getItemPubKeys() const;

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  bool hasMember(const QString& pubKey) const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  int rowOf(const QString& pubKey) const { return m_index.value(pubKey, -1); }
  void rebuildIndex();
  void applyStoredAirdropAddress(MemberItem& item);
  // The name steps of updateItem (display name, ENS name, nickname) with the derived roles.
  void updateNames(MemberItem& item, const QString& displayName, const QString& ensName,
                   const QString& localNickname, QList<int>& roles);
  void finishUpdate(int row, const QList<int>& roles);
  template <class FieldPointer, class Value>
  void setField(const QString& pubKey, FieldPointer field, const Value& value, int role);

  Items m_items;
  QHash<QString, int> m_index;
  QHash<QString, QString> m_airdropAddresses;
};

// An empty member model.
std::shared_ptr<MemberModel> newMemberModel();

}  // namespace bridge
