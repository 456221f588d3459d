// One chat's content as QML sees it: its sub-modules' views, its header facts
// (ChatDetails), its pinned messages and the chat-wide actions (mute, unmute, unblock,
// mark read, clear history, leave, unpin, admin check). Each slot hands the call to the
// chat content module.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "qml_bridge/bridge_object.h"
#include "records/contacts/contacts_dto.h"

namespace bridge {
class MessagesModel;
}

namespace chat_content {

class AccessInterface;
class ChatDetails;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant inputAreaModule READ getInputAreaModule CONSTANT FINAL)
  Q_PROPERTY(QVariant messagesModule READ getMessagesModule CONSTANT FINAL)
  Q_PROPERTY(QVariant usersModule READ getUsersModule CONSTANT FINAL)
  Q_PROPERTY(QVariant pinnedMessagesModel READ getPinnedMessagesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant chatDetails READ getChatDetails NOTIFY chatDetailsChanged FINAL)

 public:
  explicit View(AccessInterface* delegate, QObject* parent = nullptr);
  ~View() override;

  bridge::MessagesModel& pinnedMessagesModel() const { return *m_model; }
  ChatDetails& chatDetails() const { return *m_chatDetails; }

  // Calls the module's viewDidLoad.
  void load();
  void emitChatDetailsChanged();
  void applyNameAndIcon(const QString& name, const QString& icon);
  void applyTrustStatus(records::contacts::TrustStatus trustStatus);
  void applyBlocked(bool blocked);

 signals:
  void chatDetailsChanged();

 public slots:
  QVariant getInputAreaModule() const;
  QVariant getMessagesModule() const;
  QVariant getUsersModule() const;
  QVariant getPinnedMessagesModel() const;
  void unpinMessage(const QString& messageId);
  QString getMyChatId() const;
  void muteChat(qlonglong interval);
  void unmuteChat();
  QString unblockChat();
  void markAllMessagesRead();
  void markMessageRead(const QString& msgID);
  void clearChatHistory();
  void leaveChat();
  QVariant getChatDetails() const;
  bool amIChatAdmin() const;

 private:
  AccessInterface* m_delegate;
  std::unique_ptr<bridge::MessagesModel> m_model;
  QVariant m_modelVariant;
  std::unique_ptr<ChatDetails> m_chatDetails;
  QVariant m_chatDetailsVariant;
};

}  // namespace chat_content
