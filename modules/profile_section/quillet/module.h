// The profile section's card module: answers the settings' card page's questions
// about keypairs and cards from the wallet account service and the card pairings
// file. It starts no card operation and follows no event.
#pragma once

#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>

#include "modules/profile_section/sub_module.h"

namespace profile_section { class AccessInterface; }
namespace shared_models { class KeyPairItem; }
namespace wallet_account { class Service; }

namespace profile_quillet {

class View;

class Module final : public profile_section::SubModule {
 public:
  // The service may be absent; every answer is then the neutral one.
  Module(profile_section::AccessInterface& delegate, std::shared_ptr<wallet_account::Service> walletAccountService);
  ~Module() override;

  void destroy() override;
  void load() override;
  bool isLoaded() const override { return m_moduleLoaded; }
  QVariant getModuleAsVariant() const override { return m_viewVariant; }
  void viewDidLoad();

  bool isKnownKeyUid(const std::string& keyUid);
  bool allNonProfileKeyPairsMigratedToColdWallet();
  bool quilletPairingExists(const std::string& quilletUid);
  std::shared_ptr<shared_models::KeyPairItem> getKeyPairItemForKeyUid(const std::string& keyUid);
  std::int64_t remainingKeypairCapacity();
  std::int64_t remainingAccountCapacity();

  View* view() const { return m_view.get(); }

 private:
  profile_section::AccessInterface& m_delegate;
  std::shared_ptr<wallet_account::Service> m_walletAccountService;
  std::unique_ptr<View> m_view;
  QVariant m_viewVariant;
  bool m_moduleLoaded = false;
};

}  // namespace profile_quillet
