// The saved addresses module of the wallet section (QML: walletSectionSavedAddresses):
// the address book's entries of the main and the test networks, reloaded on every
// change the saved address service announces, and their deletion.
#pragma once

#include <memory>

#include "modules/wallet_section/shown_view.h"
#include "modules/wallet_section/saved_addresses/io_interface.h"
#include "qml_bridge/wallet_saved_addresses_view.h"

class EventEmitter;
class EventSubscriptions;
namespace bridge { class SavedAddressesModel; }
namespace saved_address { class Service; }
namespace wallet_section { class AccessInterface; }

namespace wallet_saved_addresses {

class Module : public AccessInterface, public bridge::SavedAddressesModuleAccess {
 public:
  Module(wallet_section::AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
         std::shared_ptr<saved_address::Service> savedAddressService);
  ~Module() override;

  // Deletes the view and its variant; the event handlers stop first.
  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  void viewDidLoad() override;
  void loadSavedAddresses() override;
  void createOrUpdateSavedAddress(const QString& name, const QString& address, const QString& ens,
                                  const QString& colorId) override;
  // Deletes the entry of the row shown for the address, with that row's own test
  // flag: the list holds entries of both kinds, and the test-network setting may
  // name the other kind. An address without a row takes the setting.
  void deleteSavedAddress(const QString& address) override;
  void savedAddressUpdated(const records::saved_addresses::SavedAddressArgs& args) override;
  void savedAddressDeleted(const records::saved_addresses::SavedAddressArgs& args) override;
  // Whether an entry of the kind in use has exactly this name (case counts).
  bool savedAddressNameExists(const QString& name) override;
  // The entry of the kind in use as {"name","address","ens","colorId","isTest"}, or
  // the text null.
  QString getSavedAddressAsJson(const QString& address) override;
  std::int64_t remainingCapacityForSavedAddresses() override;
  QVariantMap savedNames() override;

  bridge::WalletSavedAddressesView* view() const { return m_view.get(); }
  bridge::SavedAddressesModel& model() const { return *m_model; }

 private:
  wallet_section::AccessInterface& m_delegate;
  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<saved_address::Service> m_savedAddressService;
  std::unique_ptr<bridge::SavedAddressesModel> m_model;
  wallet_section::ShownView<bridge::WalletSavedAddressesView> m_view;
  bool m_moduleLoaded = false;
  // Last: no handler outlives what it uses.
  std::unique_ptr<EventSubscriptions> m_subscriptions;
};

}  // namespace wallet_saved_addresses
