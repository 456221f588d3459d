// A list of users, one row per public key, kept in the order the rows were added: the
// contact requests of a chat section and the contacts of the profile section. Unlike the
// member model it never sorts and carries no membership fields; the two share the row
// type UserItem but number their roles differently.
//
// Every change is reported with the narrowest notification: row inserts and removals,
// or one dataChanged naming exactly the roles that changed, in the order found.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/utils/hashed_key.h"
#include "qml_bridge/bridge_list_model.h"
#include "qml_bridge/user_item.h"

namespace records::contacts {
struct ContactDetails;
}

namespace bridge {

class UserModel : public BridgeListModel {
  Q_OBJECT
  Q_PROPERTY(qlonglong count READ getCount NOTIFY countChanged FINAL)
 public:
  enum Role {
    PubKey = kFirstRole,
    CompressedPubKey,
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
    IsBlocked,
    ContactRequest,
    IsCurrentUser,
    LastUpdated,
    LastUpdatedLocally,
    Bio,
    ThumbnailImage,
    LargeImage,
    IsContactRequestReceived,
    IsContactRequestSent,
    IsRemoved,
    TrustStatusRole,
    EmojiHash,  // 284
    ContactRequestText,
  };

  using Items = std::vector<std::shared_ptr<UserItem>>;

  explicit UserModel(QObject* parent = nullptr);
  ~UserModel() override;

  const Items& items() const { return m_items; }

  // Appends the people without a row (the first of a key repeated in the batch) as one
  // insert, then countChanged; nothing new: no signal.
  void addItems(const Items& items);
  void addItem(const std::shared_ptr<UserItem>& item);
  void removeItemById(const QString& pubKey);
  // Refreshes the row of the key field by field; one dataChanged with the changed roles,
  // none when nothing changed. An empty alias keeps the row's alias. Rows never move.
  void updateItem(const QString& pubKey, const QString& displayName, const QString& ensName,
                  const QString& localNickname, const QString& alias, const QString& icon,
                  TrustStatus trustStatus, OnlineStatus onlineStatus, bool isContact, bool isBlocked,
                  std::uint8_t contactRequest, std::int64_t lastUpdated, std::int64_t lastUpdatedLocally,
                  const QString& bio, const QString& thumbnailImage, const QString& largeImage,
                  bool isContactRequestReceived, bool isContactRequestSent, bool isRemoved);
  // The same, with the fields of an item of that key.
  void updateItem(const UserItem& item);
  // Each of these writes what differs in the row of the key and reports it with one
  // dataChanged of the roles that changed, the derived ones included (the shown name
  // and usesDefaultName; isVerified and isUntrustworthy); no row or no change: nothing.
  // The key and the names come as UTF-8, as the services keep them; the key may have
  // been hashed already for another table.
  void setNames(const HashedKey& pubKey, std::string_view displayName, std::string_view ensName,
                std::string_view localNickname);
  void setTrustStatus(const QString& pubKey, TrustStatus trustStatus);
  void setOnlineStatus(const QString& pubKey, OnlineStatus onlineStatus);
  // Whether the key (UTF-8, as the services keep it) has a row.
  bool hasRow(const HashedKey& pubKey) const { return rowOf(pubKey) >= 0; }

 signals:
  void countChanged();

 public slots:
  qlonglong getCount() const;
  bool hasUser(const QString& pubKey) const;

 protected:
  int rowCountImpl() const override;
  QVariant dataImpl(int row, int role) const override;
  QHash<int, QByteArray> roleNamesImpl() const override;

 private:
  // The row of a key; -1 when it has none.
  int rowOf(const HashedKey& pubKeyUtf8) const;
  int rowOf(const QString& pubKey) const;

  Items m_items;
  // The row of each public key, by the key's UTF-8 bytes: the services hand keys over
  // as UTF-8, and finding a row for them then converts nothing.
  std::unordered_map<std::string, int, KeyHash, KeyEqual> m_rowOfKey;
};

std::shared_ptr<UserModel> newUserModel();

// A user row from a contact's details; the contact request reads 0 from 5 upwards.
std::shared_ptr<UserItem> contactToUserItem(const records::contacts::ContactDetails& contact,
                                            OnlineStatus onlineStatus, std::uint8_t contactRequest);

}  // namespace bridge
