#include "modules/profile_section/quillet/module.h"

#include <utility>

#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/quillet/view.h"
#include "modules/shared_models/keypairs.h"
#include "records/accounts/wallet_account_dto.h"
#include "services/quillet/pairing_file.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace profile_quillet {

Module::Module(profile_section::AccessInterface& delegate,
               std::shared_ptr<wallet_account::Service> walletAccountService)
    : m_delegate(delegate),
      m_walletAccountService(std::move(walletAccountService)),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}

Module::~Module() = default;

void Module::destroy() {
  m_view.reset();
  m_viewVariant = QVariant();
}

void Module::load() { viewDidLoad(); }

void Module::viewDidLoad() {
  m_moduleLoaded = true;
  m_delegate.quilletNewModuleDidLoad();
}

bool Module::isKnownKeyUid(const std::string& keyUid) {
  if (!m_walletAccountService) return false;
  const auto keypair = m_walletAccountService->getKnownKeypairByKeyUid(keyUid);
  return keypair && !keypair->removed;
}

bool Module::allNonProfileKeyPairsMigratedToColdWallet() {
  if (!m_walletAccountService) return true;
  for (const auto& keypair : m_walletAccountService->getKnownKeypairs()) {
    if (!keypair || keypair->keypairType == "profile" || keypair->removed || !keypair->coldWallet.empty()) continue;
    return false;
  }
  return true;
}

bool Module::quilletPairingExists(const std::string& quilletUid) { return quillet::quilletPairingExists(quilletUid); }

std::shared_ptr<shared_models::KeyPairItem> Module::getKeyPairItemForKeyUid(const std::string& keyUid) {
  if (!m_walletAccountService) return nullptr;
  const auto keypair = m_walletAccountService->getKnownKeypairByKeyUid(keyUid);
  if (!keypair || keypair->removed) return nullptr;
  const auto& settings = m_walletAccountService->settingsService();
  return shared_models::makeKeyPairItem(*keypair, settings && settings->areTestNetworksEnabled());
}

std::int64_t Module::remainingKeypairCapacity() {
  return m_walletAccountService ? m_walletAccountService->remainingKeypairCapacity() : 0;
}

std::int64_t Module::remainingAccountCapacity() {
  return m_walletAccountService ? m_walletAccountService->remainingAccountCapacity() : 0;
}

}  // namespace profile_quillet
