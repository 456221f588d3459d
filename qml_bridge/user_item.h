// A person as the interface shows them: public key, names, picture, online and trust
// state. The base of the member model's rows and of the chat user list's rows.
//
// The shown name (preferredDisplayName) and usesDefaultName are derived from the five
// name fields; those fields are private so that every change goes through a setter that
// recomputes them. The ENS name is seen only while it is verified.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <string_view>

#include "records/contacts/contact_status.h"

namespace records::contacts {
struct ContactDetails;
}

namespace bridge {

using records::contacts::OnlineStatus;
using records::contacts::TrustStatus;

class UserItem {
 public:
  // Every field of a new item; the derived names are computed from the name fields.
  struct Fields {
    QString pubKey;
    QString displayName;
    QString ensName;
    bool isEnsVerified = false;
    QString localNickname;
    QString alias;
    QString icon;
    std::int64_t colorId = 0;
    OnlineStatus onlineStatus = OnlineStatus::Inactive;
    bool isContact = false;
    bool isBlocked = false;
    std::uint8_t contactRequest = 0;
    QString compressedPubKey;
    QString emojiHash;
    bool isCurrentUser = false;
    std::int64_t lastUpdated = 0;
    std::int64_t lastUpdatedLocally = 0;
    QString bio;
    QString thumbnailImage;
    QString largeImage;
    bool isContactRequestReceived = false;
    bool isContactRequestSent = false;
    bool isRemoved = false;
    TrustStatus trustStatus = TrustStatus::Unknown;
  };

  UserItem() { refreshPreferredDisplayName(); }
  virtual ~UserItem() = default;
  UserItem(const UserItem&) = default;
  UserItem& operator=(const UserItem&) = default;

  // Fills every field of the item and refreshes the derived names.
  void initUserItem(Fields fields);

  QString pubKey;
  QString compressedPubKey;
  QString emojiHash;

  const QString& displayName() const { return m_displayName; }
  const QString& preferredDisplayName() const { return m_preferredDisplayName; }
  bool usesDefaultName() const { return m_usesDefaultName; }
  // The ENS name while it is verified, else empty.
  QString ensName() const { return m_isEnsVerified ? m_ensName : QString(); }
  bool isEnsVerified() const { return m_isEnsVerified; }
  const QString& localNickname() const { return m_localNickname; }
  const QString& alias() const { return m_alias; }

  void setDisplayName(const QString& value);
  void setEnsName(const QString& value);
  void setIsEnsVerified(bool value);
  void setLocalNickname(const QString& value);
  void setAlias(const QString& value);

  QString icon;
  std::int64_t colorId = 0;
  OnlineStatus onlineStatus = OnlineStatus::Inactive;
  bool isContact = false;
  bool isBlocked = false;
  std::uint8_t contactRequest = 0;
  bool isCurrentUser = false;
  std::int64_t lastUpdated = 0;         // user list only
  std::int64_t lastUpdatedLocally = 0;  // user list only
  QString bio;                          // user list only
  QString thumbnailImage;               // user list only
  QString largeImage;                   // user list only
  bool isContactRequestReceived = false;  // user list only
  bool isContactRequestSent = false;      // user list only
  bool isRemoved = false;                 // user list only
  TrustStatus trustStatus = TrustStatus::Unknown;
  // The text the person sent with their pending contact request (contact requests
  // list only); the sender's own words, shown as plain text.
  QString contactRequestText;

  // Recomputes preferredDisplayName (the first non-empty of nickname, verified ENS name,
  // display name and alias, else "zzz") and usesDefaultName (no nickname, no verified ENS
  // name and no display name).
  void refreshPreferredDisplayName();

  // The list order, negative when a sorts first: online people first, then the shown
  // names compared case-insensitively code point by code point (a name that is a prefix
  // of the other first), then the public keys (bytes, the shorter first on a tie).
  static int compare(const UserItem& a, const UserItem& b);

 private:
  QString m_displayName;
  QString m_preferredDisplayName;
  bool m_usesDefaultName = true;
  QString m_ensName;
  bool m_isEnsVerified = false;
  QString m_localNickname;
  QString m_alias;
};

// The role numbers a model gives the three name fields.
struct UserNameRoles {
  int displayName;
  int ensName;
  int localNickname;
};
// The display name, the ENS name (compared with the one shown, which is empty while
// unverified; the verification stays) and the nickname, in that order.
void updateUserNames(UserItem& item, const QString& displayName, const QString& ensName,
                     const QString& localNickname, const UserNameRoles& roleNumbers, QList<int>& roles);
// The same with UTF-8 names: each is compared as it is and converted only when it differs.
void updateUserNames(UserItem& item, std::string_view displayName, std::string_view ensName,
                     std::string_view localNickname, const UserNameRoles& roleNumbers, QList<int>& roles);
// The same, giving the names it wrote as bits: kDisplayNameBit, kEnsNameBit and
// kLocalNicknameBit; 0 when every name was as the row has it.
inline constexpr unsigned kDisplayNameBit = 1;
inline constexpr unsigned kEnsNameBit = 2;
inline constexpr unsigned kLocalNicknameBit = 4;
unsigned updateUserNameBits(UserItem& item, std::string_view displayName, std::string_view ensName,
                            std::string_view localNickname);
// An empty alias never clears the row's.
void updateUserAlias(UserItem& item, const QString& alias, int role, QList<int>& roles);

// Every field of a row from a contact's details: names, picture, colour, trust and the
// contact flags. isContact holds for an added, mutual, not removed and not blocked
// contact; a contact request of 5 or more reads 0.
UserItem::Fields userFieldsFromContact(const records::contacts::ContactDetails& contact, OnlineStatus onlineStatus,
                                       std::uint8_t contactRequest);

}  // namespace bridge
