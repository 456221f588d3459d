/*
 * Runs the Settings wallet page: it owns the view QML reads and the accounts part, and builds a
 * keypair import popup on demand. load() follows two events, then starts the accounts part, which
 * answers through accountsModuleDidLoad(); only then does the section hear that the page is ready.
 * The popup calls back into this module as its owner, so it is released through
 * deleteAfterHandler. After destroy() the view is gone, which is why code that emits checks m_view
 * first.
 */
#include "modules/profile_section/wallet/module.h"

#include <nlohmann/json.hpp>

#include <exception>
#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "modules/keypair_import/module.h"
#include "modules/popup_state/delete_after_handler.h"
#include "modules/profile_section/io_interface.h"
#include "modules/profile_section/wallet/view.h"
#include "records/devices/local_pairing_status.h"
#include "records/settings/settings_events.h"
#include "services/node/rpc_stats.h"
#include "services/settings/service.h"
#include "services/wallet_account/service.h"

namespace profile_section::wallet {

namespace {
const vlog::Logger kLog{"profile-section-wallet-module"};
const vlog::Logger kWalletLog{"wallet-account-service"};
}  // namespace

// The initialisers follow the member order: m_viewVariant wraps the pointer held by m_view, and
// the accounts part takes m_events and m_walletAccountService from the members because the
// parameters have been moved from by then.
Module::Module(AccessInterface& section, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<::accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<settings::Service> settingsService, std::shared_ptr<network::Service> networkService,
               std::shared_ptr<devices::Service> devicesService)
    : m_section(section),
      m_events(std::move(events)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_settingsService(std::move(settingsService)),
      m_devicesService(std::move(devicesService)),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_accountsModule(
          std::make_unique<accounts::Module>(*this, m_events, m_walletAccountService, std::move(networkService))) {}

Module::~Module() { destroy(); }

// A second load() keeps the existing subscriptions, so an event still raises its signal once;
// without an event emitter the accounts part loads all the same.
void Module::load() {
  if (m_events && !m_subscriptions) {
    m_subscriptions = std::make_unique<EventSubscriptions>(m_events);
    m_subscriptions->on(::devices::kLocalPairingStatusUpdateEvent,
                        [this](const ::devices::LocalPairingStatus& status) {
                          if (status.state == ::devices::LocalPairingState::Finished && m_view)
                            emit m_view->hasPairedDevicesChanged();
                        });
    m_subscriptions->on(records::settings::kAutoApplyKeypairMigrationsUpdated, [this](const Args&) {
      if (m_view) emit m_view->autoApplyKeypairMigrationsChanged();
    });
  }
  if (m_accountsModule) m_accountsModule->load();
}

// Subscriptions go first so that no event reaches a half-dismantled page, and the variant is
// cleared before the view whose raw pointer it holds. The destructor runs this again after an
// explicit destroy(): members already reset are harmless, and the accounts module, which is kept,
// gets a second destroy().
void Module::destroy() {
  m_subscriptions.reset();
  if (m_keypairImportModule) {
    m_keypairImportModule->destroy();
    m_keypairImportModule.reset();
  }
  if (m_accountsModule) m_accountsModule->destroy();
  m_viewVariant = QVariant();
  m_view.reset();
}

void Module::accountsModuleDidLoad() {
  if (!m_accountsModule || !m_accountsModule->isLoaded()) return;
  // Set before the section is told, so isLoaded() already answers true if it asks during the call.
  m_moduleLoaded = true;
  m_section.walletModuleDidLoad();
}

QVariant Module::getAccountsModule() const {
  return m_accountsModule ? m_accountsModule->getModuleAsVariant() : QVariant();
}

QVariant Module::getCollectiblesModel() const {
  return m_accountsModule ? m_accountsModule->getCollectiblesModel() : QVariant();
}

void Module::runKeypairImportPopup(const QString& keyUid, qlonglong mode) {
  // Checked on the raw number, before the cast to ImportOption: mode 6 passes, while 0 or 7 is
  // logged and leaves a popup already open as it was.
  if (mode < qlonglong(keypair_import::ImportOption::SelectKeypair) ||
      mode > qlonglong(keypair_import::ImportOption::ExportKeypair)) {
    kLog.error("unknown keypair import mode", {{"mode", std::int64_t(mode)}});
    return;
  }
  if (!m_view) return;
  // A popup still held is replaced, not closed: QML shows the new module in the same
  // popup when it loads, and the old one is released once this call has returned.
  popup_state::deleteAfterHandler(m_keypairImportModule);
  m_keypairImportModule = std::make_unique<keypair_import::Module>(*this, m_events, m_accountsService,
                                                                   m_walletAccountService, m_devicesService,
                                                                   "profile-section-wallet-module");
  // Sent before the load, which can lead straight to displayKeypairImportPopup(): QML then already
  // has the new module.
  emit m_view->keypairImportModuleChanged();
  // The load may close the popup at once (a keypair it does not know): the pointer is
  // then empty again.
  keypair_import::AccessInterface* module = m_keypairImportModule.get();
  module->load(keyUid, keypair_import::ImportOption(mode));
}

QVariant Module::getKeypairImportModule() const {
  return m_keypairImportModule ? m_keypairImportModule->getModuleAsVariant() : QVariant();
}

void Module::onKeypairImportModuleLoaded() {
  if (m_view) emit m_view->displayKeypairImportPopup();
}

// QML is told to close the popup while its module still exists; the second signal makes it read
// the property again and find it empty. The release is deferred because the popup module itself
// can be the caller. A repeated call returns at once.
void Module::destroyKeypairImportPopup() {
  if (!m_keypairImportModule) return;
  if (m_view) emit m_view->destroyKeypairImportPopup();
  popup_state::deleteAfterHandler(m_keypairImportModule);
  if (m_view) emit m_view->keypairImportModuleChanged();
}

bool Module::hasPairedDevices() const { return m_walletAccountService && m_walletAccountService->hasPairedDevices(); }

QString Module::getRpcStats() const { return QString::fromStdString(node::getRpcStats()); }

void Module::resetRpcStats() { node::resetRpcStats(); }

void Module::refetchTxHistory() {
  // A backend error ends here as a log entry; QML is not told.
  try {
    callPrivateRPC("wallet_refetchTxHistory", nlohmann::ordered_json::array());
  } catch (const std::exception& error) {
    kWalletLog.error("error: ", {{"errDescription", std::string(error.what())}});
  }
}

bool Module::getAutoApplyKeypairMigrations() const {
  return m_settingsService && m_settingsService->autoApplyKeypairMigrations();
}

// Emits nothing itself: the view's change signal comes from the settings event followed in load().
void Module::setAutoApplyKeypairMigrations(bool value) {
  if (m_settingsService) m_settingsService->saveAutoApplyKeypairMigrations(value);
}

}  // namespace profile_section::wallet
