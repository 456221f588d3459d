// The card management module: the Quillet card dialogs' state and operations. Its
// owner (the onboarding module before a profile is open, the main module after)
// creates one on demand, publishes its view's QVariant and destroys it when the
// dialogs close.
#pragma once

#include <QVariant>
#include <memory>

class EventEmitter;
namespace accounts { class Service; }
namespace privacy { class Service; }
namespace quillet { class Service; }
namespace records::quillet { struct QuilletStatusDto; }
namespace wallet_account { class Service; }

namespace quillet_management {

class Controller;
class View;

class Module {
 public:
  // Builds the view, its QVariant and the controller, whose subscriptions start at once.
  Module(std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService,
         std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService,
         std::shared_ptr<privacy::Service> privacyService);
  // Releases whatever destroy() has not.
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  QVariant getModuleAsVariant() const { return m_viewVariant; }
  // Deletes the view and its QVariant, then drops the controller's subscriptions.
  void destroy();

  // The card's report mirrored into the view.
  void onQuilletStateUpdated(const records::quillet::QuilletStatusDto& status);

  View* view() const { return m_view.get(); }

 private:
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  std::unique_ptr<Controller> m_controller;
};

}  // namespace quillet_management
