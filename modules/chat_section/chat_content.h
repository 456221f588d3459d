// The content of one chat of a section as QML fetches it with getChatContentModule:
// which chat it is. Its messages, input area and members come with the chat content
// modules.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace chat_section {

class ChatContent : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString chatId READ getChatId CONSTANT FINAL)
  Q_PROPERTY(bool active READ getActive NOTIFY activeChanged FINAL)

 public:
  explicit ChatContent(const QString& chatId, QObject* parent = nullptr);
  ~ChatContent() override;

  void setActive(bool value);

 signals:
  void activeChanged();

 public slots:
  QString getChatId() const;
  bool getActive() const;

 private:
  QString m_chatId;
  bool m_active = false;
};

}  // namespace chat_section
