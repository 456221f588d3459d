// The active chat of a chat section as QML sees it (the view's `activeItem`). It reads
// the very item the chats model holds, so the model's changes show at once. idChanged
// says the active chat was cleared; `changed` says any field may read otherwise: another
// item is held, or the model announced a change of the held item's row (the view relays
// that), so QML binds to the properties instead of polling the getters.
#pragma once

#include <QString>

#include "modules/chat_section/chat_item.h"
#include "qml_bridge/bridge_object.h"

namespace chat_section {

class ActiveItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString id READ getId NOTIFY idChanged FINAL)
  Q_PROPERTY(QString name READ getName NOTIFY changed FINAL)
  Q_PROPERTY(qlonglong memberRole READ getMemberRole NOTIFY changed FINAL)
  Q_PROPERTY(QString icon READ getIcon NOTIFY changed FINAL)
  Q_PROPERTY(QString color READ getColor NOTIFY changed FINAL)
  Q_PROPERTY(QString description READ getDescription NOTIFY changed FINAL)
  Q_PROPERTY(qlonglong type READ getType NOTIFY changed FINAL)
  Q_PROPERTY(bool hasUnreadMessages READ getHasUnreadMessages NOTIFY changed FINAL)
  Q_PROPERTY(qlonglong notificationCount READ getNotificationCount NOTIFY changed FINAL)
  Q_PROPERTY(bool muted READ getMuted NOTIFY changed FINAL)
  Q_PROPERTY(bool blocked READ getBlocked NOTIFY changed FINAL)
  Q_PROPERTY(qlonglong position READ getPosition NOTIFY changed FINAL)
  Q_PROPERTY(bool permissionsCheckOngoing READ getPermissionsCheckOngoing NOTIFY changed FINAL)
  // A token-gated channel, and one of those the user may not post in.
  Q_PROPERTY(bool requiresPermissions READ getRequiresPermissions NOTIFY changed FINAL)
  Q_PROPERTY(bool locked READ getLocked NOTIFY changed FINAL)

 public:
  explicit ActiveItem(QObject* parent = nullptr);
  ~ActiveItem() override;

  const ChatItemPtr& item() const { return m_item; }
  // Holds the item and emits changed.
  void setItem(ChatItemPtr item);
  // Holds a new empty item and emits idChanged and changed.
  void clear();
  // The held item's row changed in the model.
  void announceChange() { emit changed(); }

 signals:
  void idChanged();
  void changed();

 public slots:
  QString getId() const;
  QString getName() const;
  qlonglong getMemberRole() const;
  QString getIcon() const;
  QString getColor() const;
  QString getDescription() const;
  qlonglong getType() const;
  bool getHasUnreadMessages() const;
  qlonglong getNotificationCount() const;
  bool getMuted() const;
  bool getBlocked() const;
  qlonglong getPosition() const;
  bool getPermissionsCheckOngoing() const;
  bool getRequiresPermissions() const;
  bool getLocked() const;

 private:
  ChatItemPtr m_item;
};

}  // namespace chat_section
