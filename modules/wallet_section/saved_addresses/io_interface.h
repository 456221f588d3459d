// What the wallet section, the saved addresses view and the module's event handlers
// ask of the saved addresses module, in interface order. Every operation's base body
// raises ValueError "No implementation available" naming it.
#pragma once

#include <QString>

#include <cstdint>

#include "modules/wallet_section/loadable_module.h"

namespace records::saved_addresses { struct SavedAddressArgs; }

namespace wallet_saved_addresses {

class AccessInterface : public wallet_section::LoadableModule {
 public:
  virtual void viewDidLoad();
  virtual void loadSavedAddresses();
  virtual void createOrUpdateSavedAddress(const QString& name, const QString& address, const QString& ens,
                                          const QString& colorId);
  virtual void deleteSavedAddress(const QString& address);
  virtual void savedAddressUpdated(const records::saved_addresses::SavedAddressArgs& args);
  virtual void savedAddressDeleted(const records::saved_addresses::SavedAddressArgs& args);
  virtual bool savedAddressNameExists(const QString& name);
  virtual QString getSavedAddressAsJson(const QString& address);
  virtual std::int64_t remainingCapacityForSavedAddresses();
};

}  // namespace wallet_saved_addresses
