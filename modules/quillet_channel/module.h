// The card channel module: mirrors the card library's channel state for the
// interface for the whole run, independent of login.
#pragma once

#include <QVariant>
#include <memory>

#include "core/events/event_subscriptions.h"

namespace quillet { class Service; }

namespace quillet_channel {

class View;

class Module {
 public:
  // Publishes the view to QML at once.
  Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService);
  ~Module();

  // Follows the card channel state from now on.
  void load();
  bool moduleLoaded() const { return m_moduleLoaded; }
  void destroy();

  View* view() const { return m_view.get(); }

 private:
  void cancelQuilletOperation();

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<quillet::Service> m_quilletService;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  EventSubscriptions m_subscriptions{m_events};
};

}  // namespace quillet_channel
