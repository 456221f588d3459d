// The wallet section's send, second send, collectibles, saved addresses, followed
// addresses and buying crypto sub-modules as the section drives them (sub_module.h).
#include "modules/wallet_section/buy_sell/module.h"
#include "modules/wallet_section/collectibles/module.h"
#include "modules/wallet_section/filter.h"
#include "modules/wallet_section/followed_addresses/module.h"
#include "modules/wallet_section/io_interface.h"
#include "modules/wallet_section/saved_addresses/module.h"
#include "modules/wallet_section/send/module.h"
#include "modules/wallet_section/send_new/module.h"
#include "modules/wallet_section/services.h"
#include "modules/wallet_section/sub_module.h"

namespace wallet_section {

namespace {

// Owns one module, loads it, answers whether it loaded and deletes it with itself.
template <class M>
class Owning : public SubModule {
 public:
  // The section arrives as an lvalue and is forwarded as a reference, so a module that keeps it,
  // as the followed addresses one does, needs the section to outlive this object.
  template <class... A>
  explicit Owning(A&&... args) : m_module(std::forward<A>(args)...) {}
  // Runs while m_module is still whole; the module's own destructor follows. A module whose
  // destructor also calls destroy(), as the followed addresses one does, gets it twice, so
  // destroy() must bear repetition.
  ~Owning() override { m_module.destroy(); }
  void load() override { m_module.load(); }
  bool isLoaded() const override { return m_module.isLoaded(); }

 protected:
  M m_module;
};

// Adds the one section call that the send module needs beyond loading. Modules without such extras
// are held by a plain Owning.
class SendSubModule : public Owning<wallet_send::Module> {
 public:
  using Owning::Owning;
  // Hands over the addresses together with the changed mark. The mark is only read here, so
  // clearing it is left to whoever drives the filter.
  void filterChanged(const Filter& filter) override { m_module.filterChanged(filter.addresses(), filter.changed()); }
};

// Passes on the selected account and account refreshes, and leaves filterChanged as SubModule has
// it.
class CollectiblesSubModule : public Owning<wallet_collectibles::Module> {
 public:
  using Owning::Owning;
  void setSelectedAccount(const std::string& address) override { m_module.setSelectedAccount(address); }
  void refreshWalletAccounts() override { m_module.refreshWalletAccounts(); }
};

}  // namespace

SubModuleMaker sendSubModule() {
  return [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    // Events and transaction alone decide this; network, token, wallet account and currency are
    // passed on as they come.
    if (!s.events || !s.transaction)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::sendModuleDidLoad);
    // The order of the arguments is that of the module's constructor, since Owning forwards them
    // unchanged.
    return std::make_unique<SendSubModule>(section, s.events, s.transaction, s.network, s.token, s.walletAccount,
                                           s.currency);
  };
}

SubModuleMaker sendNewSubModule() {
  return [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    if (!s.events || !s.transaction)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::sendModuleDidLoad);
    // Takes just the two services tested above, and needs no subclass because it follows no filter
    // or account calls.
    return std::make_unique<Owning<wallet_send_new::Module>>(section, s.events, s.transaction);
  };
}

SubModuleMaker allCollectiblesSubModule() {
  return [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    if (!s.events || !s.collectible || !s.network || !s.walletAccount || !s.settings)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::allCollectiblesModuleDidLoad);
    // The subclass is needed here: a plain Owning would not pass account selection and refreshes
    // to the module.
    return std::make_unique<CollectiblesSubModule>(section, s.events, s.collectible, s.network, s.walletAccount,
                                                   s.settings);
  };
}

SubModuleMaker savedAddressesSubModule() {
  return [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    if (!s.events || !s.savedAddress)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::savedAddressesModuleDidLoad);
    return std::make_unique<Owning<wallet_saved_addresses::Module>>(section, s.events, s.savedAddress);
  };
}

SubModuleMaker followingAddressesSubModule() {
  return [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    if (!s.events || !s.followingAddress)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::followingAddressesModuleDidLoad);
    return std::make_unique<Owning<wallet_followed_addresses::Module>>(section, s.events, s.followingAddress);
  };
}

SubModuleMaker buySellCryptoSubModule() {
  return [](AccessInterface& section, const Services& s) -> std::unique_ptr<SubModule> {
    // Tests both services before the module is built, as the module is handed the two without a
    // further look.
    if (!s.events || !s.ramp)
      return std::make_unique<StandInSubModule>(section, &AccessInterface::buySellCryptoModuleDidLoad);
    return std::make_unique<Owning<wallet_buy_sell::Module>>(section, s.events, s.ramp);
  };
}

}  // namespace wallet_section
