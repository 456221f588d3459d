// The active chat of a chat section as QML sees it (the view's `activeItem`). It reads
// the very item the chats model holds, so the model's changes show at once; only a
// cleared active chat is signalled here (idChanged).
#pragma once

#include <QString>

#include "modules/chat_section/chat_item.h"
#include "qml_bridge/bridge_object.h"

namespace chat_section {

class ActiveItem : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString id READ getId NOTIFY idChanged FINAL)
  Q_PROPERTY(QString name READ getName FINAL)
  Q_PROPERTY(qlonglong memberRole READ getMemberRole FINAL)
  Q_PROPERTY(QString icon READ getIcon FINAL)
  Q_PROPERTY(QString color READ getColor FINAL)
  Q_PROPERTY(QString description READ getDescription FINAL)
  Q_PROPERTY(qlonglong type READ getType FINAL)
  Q_PROPERTY(bool hasUnreadMessages READ getHasUnreadMessages FINAL)
  Q_PROPERTY(qlonglong notificationCount READ getNotificationCount FINAL)
  Q_PROPERTY(bool muted READ getMuted FINAL)
  Q_PROPERTY(bool blocked READ getBlocked FINAL)
  Q_PROPERTY(qlonglong position READ getPosition FINAL)
  Q_PROPERTY(bool permissionsCheckOngoing READ getPermissionsCheckOngoing FINAL)

 public:
  explicit ActiveItem(QObject* parent = nullptr);
  ~ActiveItem() override;

  const ChatItemPtr& item() const { return m_item; }
  // Holds the item; emits nothing.
  void setItem(ChatItemPtr item);
  // Holds a new empty item and emits idChanged.
  void clear();

 signals:
  void idChanged();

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

 private:
  ChatItemPtr m_item;
};

}  // namespace chat_section
