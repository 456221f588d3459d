// The add-account popup's module as the wallet section starts it: for adding an
// account it offers the user's keypairs (private-key ones aside) and the options to
// import, add a master key or watch an address; for editing it shows the account's
// own keypair and values. For a keypair of the wallet it suggests the next path, asks
// for the password, derives the address at the path and stores the account; a watch-only
// address is stored as typed once it is an address. A store or update the backend
// refuses keeps the popup open with the error; any other end closes it through the
// section.
#pragma once

#include <QVariant>

#include <memory>
#include <string>

#include "modules/wallet_section/add_account_popup/io_interface.h"
#include "modules/wallet_section/shown_view.h"

class EventEmitter;
class EventSubscriptions;
namespace accounts { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; }
namespace wallet_account { struct DerivedAddressesArgs; }

namespace add_account {

class View;

class Module : public AccessInterface {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<accounts::Service> accountsService,
         std::shared_ptr<wallet_account::Service> walletAccountService);
  ~Module() override;

  void destroy() override;
  QVariant getModuleAsVariant() const override;
  // Each tells the section once the popup can be shown; a load that stops early
  // (logged) tells it nothing.
  void loadForAddingAccount(bool addingWatchOnlyAccount) override;
  void loadForEditingAccount(const QString& address) override;
  // Selects the origin of that key UID, an option label included; one the origins do
  // not hold is logged.
  void changeSelectedOrigin(const QString& keyUid) override;
  void changeDerivationPath(const QString& path) override;
  void resetDerivationPath() override;
  void changeWatchOnlyAccountAddress(const QString& address) override;
  void finalAction() override;
  void onUserAuthenticated(const QString& password) override;
  // The popup closes: the section deletes this module once the caller has returned.
  void closeAddAccountPopup() override;

  View* view() const { return m_view.get(); }

 private:
  void startLoad(bool editMode);
  // The suggested path of the selected origin, when it is a keypair of the wallet.
  void suggestPath();
  // Derives the address at the path with the password given; with `store`, the answer
  // stores the account.
  void fetchSelectedAddress(bool store);
  void onDerivedAddressesFetched(const wallet_account::DerivedAddressesArgs& args);
  void storeAccount();
  void updateAccount();
  // The popup stays open and enabled and shows why.
  void keepOpenWithError(const std::string& error);

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  wallet_section::ShownView<View> m_view;
  std::unique_ptr<EventSubscriptions> m_subscriptions;
  // The password typed for the selected origin; wiped with the module and on a
  // change of origin.
  std::string m_password;
  // Set by the close: the section deletes the module later, and nothing may act
  // for the popup meanwhile.
  bool m_closed = false;
  bool m_fetching = false;
  bool m_storeAccountAfterFetch = false;
};

}  // namespace add_account
