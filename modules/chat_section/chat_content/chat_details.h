// The header facts of one open chat as QML reads them: identity and kind, name and
// looks, unread state, mute, the other person's trust, contact and blocked state in a
// one-to-one chat, whether the chat is active, and a channel's permission flags. All
// read-only for QML; the chat content module changes them, each setter emitting its
// signal only when the value changed. setAll fills everything silently, and the
// module's view then announces the whole object.
#pragma once

#include <QString>
#include <cstdint>

#include "qml_bridge/bridge_object.h"
#include "records/contacts/contacts_dto.h"

namespace chat_content {

using records::contacts::TrustStatus;

// Each property pairs a getter with a stored field, except isUntrustworthy, which is derived from
// the trust status. The CONSTANT properties have no signal of their own, so QML bindings are not
// told when setAll replaces them. The property isContact is the one whose name differs from its
// field and signal, which say isMutualContact.
class ChatDetails : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString id READ getId CONSTANT FINAL)
  Q_PROPERTY(qlonglong type READ getType CONSTANT FINAL)
  Q_PROPERTY(bool belongsToCommunity READ getBelongsToCommunity CONSTANT FINAL)
  Q_PROPERTY(bool isUsersListAvailable READ getIsUsersListAvailable CONSTANT FINAL)
  Q_PROPERTY(QString name READ getName NOTIFY nameChanged FINAL)
  Q_PROPERTY(QString icon READ getIcon NOTIFY iconChanged FINAL)
  Q_PROPERTY(QString color READ getColor NOTIFY colorChanged FINAL)
  Q_PROPERTY(QString emoji READ getEmoji NOTIFY emojiChanged FINAL)
  Q_PROPERTY(QString description READ getDescription NOTIFY descriptionChanged FINAL)
  Q_PROPERTY(bool hasUnreadMessages READ getHasUnreadMessages NOTIFY hasUnreadMessagesChanged FINAL)
  Q_PROPERTY(qlonglong notificationCount READ getNotificationCount NOTIFY notificationCountChanged FINAL)
  Q_PROPERTY(bool highlight READ getHighlight NOTIFY highlightChanged FINAL)
  Q_PROPERTY(bool muted READ getMuted NOTIFY mutedChanged FINAL)
  Q_PROPERTY(qlonglong position READ getPosition NOTIFY positionChanged FINAL)
  Q_PROPERTY(bool isContact READ getIsMutualContact NOTIFY isMutualContactChanged FINAL)
  Q_PROPERTY(bool isUntrustworthy READ getIsUntrustworthy NOTIFY isUntrustworthyChanged FINAL)
  Q_PROPERTY(qlonglong trustStatus READ getTrustStatus NOTIFY trustStatusChanged FINAL)
  Q_PROPERTY(bool active READ isActive NOTIFY activeChanged FINAL)
  Q_PROPERTY(bool blocked READ getBlocked NOTIFY blockedChanged FINAL)
  Q_PROPERTY(bool canPost READ getCanPost NOTIFY canPostChanged FINAL)
  Q_PROPERTY(bool canView READ getCanView NOTIFY canViewChanged FINAL)
  Q_PROPERTY(bool canPostReactions READ getCanPostReactions NOTIFY canPostReactionsChanged FINAL)
  Q_PROPERTY(bool hideIfPermissionsNotMet READ getHideIfPermissionsNotMet NOTIFY hideIfPermissionsNotMetChanged FINAL)
  Q_PROPERTY(bool missingEncryptionKey READ getMissingEncryptionKey NOTIFY missingEncryptionKeyChanged FINAL)
  Q_PROPERTY(bool requiresPermissions READ getRequiresPermissions NOTIFY requiresPermissionsChanged FINAL)

 public:
  // Every text empty, every number 0, every flag false.
  explicit ChatDetails(QObject* parent = nullptr);
  ~ChatDetails() override;

  // Stores everything without a signal; `active` becomes false.
  void setAll(const QString& id, std::int64_t type, bool belongsToCommunity, bool isUsersListAvailable,
              const QString& name, const QString& icon, const QString& color, const QString& description,
              const QString& emoji, bool hasUnreadMessages, std::int64_t notificationCount, bool highlight, bool muted,
              std::int64_t position, TrustStatus trustStatus, bool isMutualContact, bool blocked, bool canPost,
              bool canView, bool canPostReactions, bool hideIfPermissionsNotMet, bool missingEncryptionKey,
              bool requiresPermissions);

  // Change-only setters.
  void setName(const QString& value);
  // Compares and stores the text as given; an empty one is accepted like any other value.
  void setIcon(const QString& value);
  void setDescription(const QString& value);
  void setEmoji(const QString& value);
  void setColor(const QString& value);
  // Changes the flag shown to QML and nothing else: the unread flag and the count stay as they
  // are.
  void setMuted(bool value);
  // This and the permission setters below each touch one flag. Allowing posting does not imply
  // viewing, so the caller passes both.
  void setCanPost(bool value);
  void setCanView(bool value);
  void setCanPostReactions(bool value);
  void setHideIfPermissionsNotMet(bool value);
  void setMissingEncryptionKey(bool value);
  void setRequiresPermissions(bool value);
  void setHasUnreadMessages(bool value);
  // Takes the value as it is, without a lower bound, and leaves hasUnreadMessages alone even for
  // 0.
  void setNotificationCount(std::int64_t value);
  void setHighlight(bool value);
  void setIsMutualContact(bool value);
  // Belongs after setAll, which resets the flag; called before it, the value would be lost without
  // a signal.
  void setActive(bool value);
  void setBlocked(bool value);
  // A different status emits trustStatusChanged, then isUntrustworthyChanged.
  void setTrustStatus(TrustStatus value);

 signals:
  // The change signals carry no value: a receiver reads the getter, which already returns the new
  // one. Their names are tied to the NOTIFY entries above, so a rename has to be made in both
  // places.
  void nameChanged();
  void iconChanged();
  void colorChanged();
  void emojiChanged();
  void descriptionChanged();
  void hasUnreadMessagesChanged();
  void notificationCountChanged();
  void highlightChanged();
  void mutedChanged();
  void positionChanged();
  // Notifies the property isContact, so a handler in QML is attached under that property's name or
  // this signal's name.
  void isMutualContactChanged();
  // Goes out on each change of status, so a receiver must not take it to mean that the flag
  // flipped: a change between two statuses that are both not Untrustworthy sends it too.
  void isUntrustworthyChanged();
  void trustStatusChanged();
  // Not sent when setAll resets the flag, so a listener that counts on this signal alone misses
  // that reset.
  void activeChanged();
  void blockedChanged();
  void canPostChanged();
  void canViewChanged();
  void canPostReactionsChanged();
  void hideIfPermissionsNotMetChanged();
  void missingEncryptionKeyChanged();
  void requiresPermissionsChanged();

 public slots:
  // These are the READ functions of the properties, and as slots they can also be called from QML
  // by name. A call by name in a binding is not refreshed by the change signals, whereas reading
  // the property is.
  QString getId() const;
  qlonglong getType() const;
  bool getBelongsToCommunity() const;
  bool getIsUsersListAvailable() const;
  QString getName() const;
  QString getIcon() const;
  QString getColor() const;
  QString getEmoji() const;
  QString getDescription() const;
  bool getHasUnreadMessages() const;
  qlonglong getNotificationCount() const;
  bool getHighlight() const;
  bool getMuted() const;
  qlonglong getPosition() const;
  bool getIsMutualContact() const;
  // Has no field or setter behind it; the way to change it is setTrustStatus or setAll.
  bool getIsUntrustworthy() const;
  qlonglong getTrustStatus() const;
  // The property is called active, so QML reads it as active and calls the slot as isActive().
  bool isActive() const;
  bool getBlocked() const;
  bool getCanPost() const;
  bool getCanView() const;
  bool getCanPostReactions() const;
  bool getHideIfPermissionsNotMet() const;
  bool getMissingEncryptionKey() const;
  bool getRequiresPermissions() const;

 private:
  // Replaced only by setAll, as are the three fields below, which matches their CONSTANT
  // properties.
  QString m_id;
  // The initial values here and below make up the empty state that a new object shows until setAll
  // fills it. A new field needs an initial value, an assignment in setAll and, if it can change
  // alone, a setter and a signal.
  std::int64_t m_type = 0;
  bool m_belongsToCommunity = false;
  bool m_isUsersListAvailable = false;
  QString m_name;
  QString m_icon;
  QString m_color;
  QString m_description;
  QString m_emoji;
  bool m_hasUnreadMessages = false;
  // Signed 64 bits like the setter's parameter and the qlonglong that QML reads, so the count
  // passes through without narrowing.
  std::int64_t m_notificationCount = 0;
  bool m_highlight = false;
  bool m_muted = false;
  std::int64_t m_position = 0;
  // The single source for both trustStatus and isUntrustworthy. Writing it outside setTrustStatus
  // would leave both properties unannounced.
  TrustStatus m_trustStatus = TrustStatus::Unknown;
  bool m_isMutualContact = false;
  // The one field that setAll sets to a fixed value instead of taking it from its caller.
  bool m_active = false;
  bool m_blocked = false;
  // The three abilities start as false, so before setAll QML reads that nothing may be posted,
  // viewed or reacted to.
  bool m_canPost = false;
  bool m_canView = false;
  bool m_canPostReactions = false;
  bool m_hideIfPermissionsNotMet = false;
  bool m_missingEncryptionKey = false;
  bool m_requiresPermissions = false;
};

}  // namespace chat_content
