// The browser section: its bookmarks, the dapps holding permissions and the wallet
// account offered to dapps, loaded in that order of need (the account first), its own
// activity list, and the browser preferences. It reports to its owner once all three
// parts and its view have loaded; activating it lists the bookmarks and dapps once.
#pragma once

#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/browser_section/bookmarks/module.h"
#include "modules/browser_section/dapps/module.h"
#include "modules/browser_section/view.h"

class EventEmitter;
namespace bookmarks { class Service; }
namespace currency { class Service; }
namespace dapp_permissions { class Service; }
namespace network { class Service; }
namespace saved_address { class Service; }
namespace token { class Service; }
namespace wallet_account { class Service; }
namespace wallet_activity { class Controller; }
namespace browser_section::current_account { class Module; }
namespace browser_section::provider { class Provider; }

namespace browser_section {

struct Services {
  std::shared_ptr<::bookmarks::Service> bookmarks;
  std::shared_ptr<network::Service> network;
  std::shared_ptr<dapp_permissions::Service> dappPermissions;
  std::shared_ptr<wallet_account::Service> walletAccount;
  std::shared_ptr<token::Service> token;
  std::shared_ptr<currency::Service> currency;
  std::shared_ptr<saved_address::Service> savedAddress;
};

// A text with nothing but space, tab, line feed, vertical tab, form feed and carriage
// return in it (or nothing at all).
bool isBlank(const std::string& text);
// The keys a purge keeps, read from a JSON array of texts: its non-blank texts in
// order. None for anything but an array, or an array that names no such key: a purge
// then must not run, since it would empty the category. "[]" is the empty list.
std::optional<std::vector<std::string>> keysToKeep(const std::string& validKeysJson);

class Module : public bookmarks::Delegate, public dapps::Delegate {
 public:
  // `didLoad` is the owner's: told each time the section's check finds it loaded.
  Module(std::function<void()> didLoad, std::shared_ptr<EventEmitter> events, const Services& services);
  ~Module() override;

  // Sets "browserSection", then loads the current account, the bookmarks, the dapps
  // and the view, and sets "dappProvider" for the pages of the logged-in profile.
  void load();
  void destroy();
  bool isLoaded() const { return m_moduleLoaded; }
  void onActivated();

  void viewDidLoad() { checkIfModuleDidLoad(); }
  void bookmarkDidLoad() override { checkIfModuleDidLoad(); }
  void dappsDidLoad() override { checkIfModuleDidLoad(); }

  // A blank category or key makes no backend call; failures are logged, never thrown.
  void putPreference(const std::string& category, const std::string& prefKey, const std::string& value);
  // "" for a blank category or key, when there is none, and after a failure.
  std::string getPreference(const std::string& category, const std::string& prefKey);
  // Keeps the keys the JSON array names; "[]" empties the category. A blank category,
  // or keys that cannot be read (see keysToKeep), make no call.
  void purgePreferenceCategory(const std::string& category, const std::string& validKeysJson);

  View* view() const { return m_view.get(); }
  bookmarks::Module* bookmarksModule() const { return m_bookmarkModule.get(); }
  dapps::Module* dappsModule() const { return m_dappsModule.get(); }
  current_account::Module* currentAccountModule() const { return m_currentAccountModule.get(); }
  // The wallet as pages see it; made by load.
  provider::Provider* dappProvider() const { return m_provider.get(); }

 private:
  void checkIfModuleDidLoad();
  void makeProvider();

  std::function<void()> m_didLoad;
  std::unique_ptr<wallet_activity::Controller> m_activityController;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
  std::unique_ptr<bookmarks::Module> m_bookmarkModule;
  std::unique_ptr<dapps::Module> m_dappsModule;
  std::unique_ptr<current_account::Module> m_currentAccountModule;
  std::shared_ptr<network::Service> m_networkService;
  std::unique_ptr<provider::Provider> m_provider;
};

}  // namespace browser_section
