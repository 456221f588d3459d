#include "modules/quillet_management/module.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "core/log/log.h"
#include "modules/quillet_management/controller.h"
#include "modules/quillet_management/view.h"
#include "modules/shared_models/keypairs.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/quillet/quillet_records.h"
#include "services/quillet/service.h"

namespace quillet_management {

namespace {

using Json = nlohmann::ordered_json;
const vlog::Logger kLog{"app-controller"};

}  // namespace

Module::Module(Owner owner, std::shared_ptr<EventEmitter> events, std::shared_ptr<quillet::Service> quilletService,
               std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<privacy::Service> privacyService)
    : m_owner(owner),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(quilletService),
                                                std::move(accountsService), std::move(walletAccountService),
                                                std::move(privacyService))) {
  m_controller->init();
  // The card reports only its changes: one put in before the module was made has
  // reported itself already, so its last report is taken at once.
  if (const auto& card = m_controller->quilletService()) {
    if (const auto status = card->lastQuilletStatus()) {
      records::quillet::QuilletStatusArgs args;
      args.status = *status;
      onQuilletStateUpdated(args);
    }
  }
}

Module::~Module() { destroy(); }

void Module::destroy() {
  m_view.reset();
  m_viewVariant = QVariant();
  if (m_controller) m_controller->disconnect();
  forgetFlowSecrets();
}

bool Module::holdsFlowSecrets() const {
  return !m_seedPhrase.empty() || !m_password.empty() || !m_accountsData.empty();
}

void Module::forgetFlowSecrets() {
  m_seedPhrase.clear();
  m_password.clear();
  m_accountsData.clear();
}

void Module::endFlow(void (View::*success)()) {
  forgetFlowSecrets();
  refreshCardKeypair();
  if (m_view) (m_view.get()->*success)();
}

void Module::refreshCardKeypair() {
  if (!m_view) return;
  const std::string keyUid = m_view->getKeyUid().toStdString();
  if (keyUid.empty()) return m_view->setCardKeypair(false, false);
  // One look-up answers both: whether the key pair is known and whether it moved to a card.
  const auto keypair = knownKeypair(keyUid);
  m_view->setCardKeypair(keypair != nullptr, keypair && !keypair->coldWallet.empty());
}

void Module::emitError(const std::string& error) {
  kLog.error("emitting error", {{"err", error}});
  forgetFlowSecrets();
  if (!m_view) return;
  refreshCardKeypair();
  const QString text = QString::fromStdString(error);
  switch (m_flow) {
    case Flow::ImportingKeyPair: emit m_view->quilletImportKeyPairError(text); return;
    case Flow::MigratingNonProfileKeypairToQuillet: emit m_view->quilletMoveKeyPairError(text); return;
    case Flow::MigratingProfileKeypairToQuillet:
    case Flow::MigratingProfileKeypairUsingExistingQuillet: emit m_view->quilletMoveProfileKeyPairError(text); return;
    case Flow::AddingKeyPairFromQuillet: emit m_view->quilletAddKeyPairError(text); return;
    case Flow::StoppingQuilletForKeyPair: emit m_view->stopUsingQuilletForKeyPairError(text); return;
    case Flow::StoppingQuilletForProfileKeyPair: emit m_view->stopUsingQuilletForProfileKeyPairError(text); return;
    case Flow::ChangingQuilletPIN: emit m_view->quilletChangePinError(text); return;
    case Flow::ChangingQuilletPUK: emit m_view->quilletChangePukError(text); return;
    case Flow::RenamingQuillet: emit m_view->quilletRenameError(text); return;
    case Flow::UnblockingQuillet:
    case Flow::UnblockingQuilletWithRecoveryPhrase: emit m_view->quilletUnblockError(text); return;
    case Flow::AsyncLogin: break;
  }
  kLog.error("invalid flow type", {{"flowType", flowText(m_flow)}});
}

// --- queries -----------------------------------------------------------------------

std::shared_ptr<records::accounts::KeypairDto> Module::knownKeypair(const std::string& keyUid) {
  auto keypair = m_controller->getKnownKeypairByKeyUid(keyUid);
  return keypair && !keypair->removed ? keypair : nullptr;
}

std::string Module::getKeyUidForSeedPhrase(const std::string& seedPhrase) {
  return m_controller->getKeyUidForSeedPhrase(seedPhrase);
}

bool Module::isKnownKeyUid(const std::string& keyUid) { return knownKeypair(keyUid) != nullptr; }

bool Module::isKeypairMigratedToColdWallet(const std::string& keyUid) {
  const auto keypair = knownKeypair(keyUid);
  return keypair && !keypair->coldWallet.empty();
}

std::string Module::getKeyPairNameForKeyUid(const std::string& keyUid) {
  const auto keypair = knownKeypair(keyUid);
  return keypair ? keypair->name : std::string();
}

std::string Module::getKeyPairAccountPathsJsonForKeyUid(const std::string& keyUid) {
  Json paths = Json::array();
  if (const auto keypair = knownKeypair(keyUid)) {
    for (const auto& account : keypair->accounts)
      if (account) paths.push_back({{"path", account->path}});
  }
  return records::dumpText(paths);
}

std::shared_ptr<shared_models::KeyPairItem> Module::getKeyPairItemForKeyUid(const std::string& keyUid) {
  const auto keypair = knownKeypair(keyUid);
  return keypair ? shared_models::makeKeyPairItem(*keypair, false) : nullptr;
}

void Module::populateKeyPairModel() {
  auto items = shared_models::makeKeyPairItems(m_controller->getKnownKeypairs(), true, false, false);
  if (m_view) m_view->setKeyPairModelItems(items);
}

std::string Module::generateMnemonic() { return m_controller->getRandomMnemonic(); }
bool Module::isMnemonicBackedUp() { return m_controller->isMnemonicBackedUp(); }
std::string Module::getMnemonic() { return m_controller->getMnemonic(); }
std::int64_t Module::remainingKeypairCapacity() { return m_controller->remainingKeypairCapacity(); }
std::int64_t Module::remainingAccountCapacity() { return m_controller->remainingAccountCapacity(); }

}  // namespace quillet_management
