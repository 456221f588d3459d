// The card channel module: mirrors the card library's channel state for the
// interface for the whole run, independent of login, and cancels the card operation
// when the user dismisses the card prompt.
#pragma once

#include <QVariant>
#include <memory>
#include <string>

class EventEmitter;
namespace quillet { class Service; }

namespace quillet_channel {

class Controller;
class View;

class Module {
 public:
  // Publishes the view to QML at once.
  Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService);
  ~Module();

  // Follows the card channel state from now on.
  void load();
  void viewDidLoad();
  bool moduleLoaded() const { return m_moduleLoaded; }
  void setQuilletChannelState(const std::string& state);
  void cancelQuilletOperation();
  void destroy();

  View* view() const { return m_view.get(); }

 private:
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
  bool m_moduleLoaded = false;
};

}  // namespace quillet_channel
