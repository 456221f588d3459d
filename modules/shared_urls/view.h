// The shared links view (QML: sharedUrlsModule): what a shared link points to, one
// part at a time as JSON text, and the link of one message. It keeps nothing: every
// slot asks the module.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace shared_urls_module {

class AccessInterface;

class View : public bridge::BridgeObject {
  Q_OBJECT

 public:
  // The delegate (the module) outlives the view.
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);

  // The module learns that the view has loaded.
  void load();

 public slots:
  QString parseCommunitySharedUrl(const QString& url);
  QString parseCommunityChannelSharedUrl(const QString& url);
  QString parseContactSharedUrl(const QString& url);
  QString createMessageUrl(const QString& chatId, const QString& messageId);

 private:
  AccessInterface& m_delegate;
};

}  // namespace shared_urls_module
