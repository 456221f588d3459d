#include "modules/shared_urls/view.h"

#include "modules/shared_urls/io_interface.h"

namespace shared_urls_module {

View::View(AccessInterface& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

void View::load() { m_delegate.viewDidLoad(); }

QString View::parseCommunitySharedUrl(const QString& url) {
  BRIDGE_SLOT -> QString { return m_delegate.parseCommunitySharedUrl(url); };
}

QString View::parseCommunityChannelSharedUrl(const QString& url) {
  BRIDGE_SLOT -> QString { return m_delegate.parseCommunityChannelSharedUrl(url); };
}

QString View::parseContactSharedUrl(const QString& url) {
  BRIDGE_SLOT -> QString { return m_delegate.parseContactSharedUrl(url); };
}

QString View::createMessageUrl(const QString& chatId, const QString& messageId) {
  BRIDGE_SLOT -> QString { return m_delegate.createMessageUrl(chatId, messageId); };
}

}  // namespace shared_urls_module
