// The add-account popup's module as the wallet section starts it: for adding an
// account it offers the user's keypairs (private-key ones aside) and the options to
// import, add a master key or watch an address; for editing it shows the account's
// own keypair and values. The popup's later steps (derivation, saving) are not here:
// the module loads the popup and closes it through the section.
#pragma once

#include <QVariant>

#include <memory>

#include "modules/wallet_section/add_account_popup/io_interface.h"
#include "modules/wallet_section/shown_view.h"

class EventEmitter;
namespace accounts { class Service; }
namespace wallet_account { class Service; }
namespace wallet_section { class AccessInterface; }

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
  // The popup closes: the section deletes this module.
  void closeAddAccountPopup();

  View* view() const { return m_view.get(); }

 private:
  void startLoad(bool editMode);

  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<accounts::Service> m_accountsService;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  wallet_section::ShownView<View> m_view;
};

}  // namespace add_account
