// The dapps that hold permissions, for the browser: a list rebuilt from the dapp
// permissions service after every change made through it, filled first when the
// browser is activated. It keeps no permission data of its own; the service logs its
// failures and the list always shows the service's memory.
#pragma once

#include <QVariant>

#include <memory>
#include <string>

#include "modules/browser_section/dapps/view.h"

namespace dapp_permissions { class Service; }
namespace wallet_account { class Service; }

namespace browser_section::dapps {

class Controller;

// Told once the dapps' view has loaded.
class Delegate {
 public:
  virtual ~Delegate() = default;
  virtual void dappsDidLoad() = 0;
};

class Module {
 public:
  Module(Delegate& delegate, std::shared_ptr<dapp_permissions::Service> dappPermissionsService,
         std::shared_ptr<wallet_account::Service> walletAccountService);
  ~Module();

  // Sets "dappPermissionsModule" and loads the view.
  void load();
  void destroy();
  bool isLoaded() const { return m_moduleLoaded; }
  void viewDidLoad();

  // The first call that succeeds fills the list; later ones do nothing.
  void loadDapps();
  // Rebuilds the list: one row per dapp name in the service's order, its accounts those
  // of all its addresses the wallet knows, its permissions those of its first entry.
  void fetchDapps();
  bool hasPermission(const std::string& hostname, const std::string& address, const std::string& permission);
  void addPermission(const std::string& hostname, const std::string& address, const std::string& permission);
  // "" when done, else the backend's error.
  std::string removePermission(const std::string& dapp, const std::string& address, const std::string& permission);
  std::string disconnectAddress(const std::string& dapp, const std::string& address);
  void disconnect(const std::string& dapp);

  View* view() const { return m_view.get(); }
  QVariant viewVariant() const { return m_viewVariant; }

 private:
  Delegate& m_delegate;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  bool m_dappsLoaded = false;
  std::unique_ptr<Controller> m_controller;
};

}  // namespace browser_section::dapps
