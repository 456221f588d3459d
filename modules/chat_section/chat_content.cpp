/*
 * Keeps one chat's id, fixed at construction, and its active flag.
 */
#include "modules/chat_section/chat_content.h"

namespace chat_section {

ChatContent::ChatContent(const QString& chatId, QObject* parent) : BridgeObject(parent), m_chatId(chatId) {}
ChatContent::~ChatContent() = default;

void ChatContent::setActive(bool value) {
  if (m_active == value) return;
  // Stored before the signal, so a handler that reads the flag gets the new value.
  m_active = value;
  emit activeChanged();
}

QString ChatContent::getChatId() const {
  BRIDGE_SLOT { return m_chatId; };
}
bool ChatContent::getActive() const {
  BRIDGE_SLOT { return m_active; };
}

}  // namespace chat_section
