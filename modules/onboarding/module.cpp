#include "modules/onboarding/module.h"

#include <string_view>
#include <utility>

#include "core/log/log.h"
#include "modules/onboarding/delegate.h"
#include "modules/onboarding/view.h"
#include "services/accounts/service.h"
#include "services/global/local_account_settings.h"
#include "services/global/process_objects.h"
#include "services/global/qml_engine.h"

namespace onboarding {

namespace {

const vlog::Logger kLog{"app-controller"};
const vlog::Logger kControllerLog{"onboarding-controller"};

// Login and creation events whose flows are not handled yet; they are followed
// from load on, so that the module's subscriptions stay one list.
constexpr std::string_view kPendingFlowEvents[] = {
    "signal:node.login", "localPairingStatusUpdate", "quilletStateUpdated", "quilletLoginFinished",
    "errorWhileLogin",   "convertingProfileKeypair", "signalMainLoaded",    "chatsLoadingFailed",
};

}  // namespace

Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<general::Service> generalService,
               std::shared_ptr<accounts::Service> accountsService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<devices::Service> devicesService,
               std::shared_ptr<quillet::Service> quilletService)
    : m_delegate(delegate),
      m_events(std::move(events)),
      m_generalService(std::move(generalService)),
      m_accountsService(std::move(accountsService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_devicesService(std::move(devicesService)),
      m_quilletService(std::move(quilletService)),
      m_view(std::make_unique<View>()),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))) {}

Module::~Module() = default;

void Module::load() {
  const auto self = shared_from_this();
  global::setContextProperty("onboardingModule", m_viewVariant);
  subscribe();

  const records::accounts::AccountDto account = m_accountsService->fetchLoggedInAccount();
  if (account.isLoggedIn()) {
    m_accountLoggedIn = true;
    m_accountsService->setLoggedInAccount(account);
    // The logged-in window needs the interface loaded, as on the controller's
    // own path for an account that was logged in from the start.
    m_delegate.onboardingDidLoad();
    m_delegate.load();
    emit m_view->appShellReady();
    m_delegate.activatePendingUrl();
    return;
  }
  m_accountLoggedIn = false;
  m_delegate.onboardingDidLoad();
}

void Module::subscribe() {
  for (std::string_view name : kPendingFlowEvents) {
    m_subscriptions.on(name, [name](const Args&) {
      kLog.debug("onboarding event not handled yet", {{"event", name}});
    });
  }
  m_subscriptions.on("signal:db.reEncryption.started",
                     [](const Args&) { kControllerLog.info("reencryption process started"); });
  m_subscriptions.on("signal:db.reEncryption.finished",
                     [](const Args&) { kControllerLog.info("reencryption process finished"); });
  m_subscriptions.on("messengerStartedSignal", [this](const Args&) { onMessengerStarted(); });
}

void Module::onMessengerStarted() {
  const auto self = shared_from_this();
  m_delegate.load();
  m_delegate.activatePendingUrl();
}

void Module::onAppLoaded(const records::accounts::AccountDto&) {
  if (m_flow == Flow::Unknown) return;
  global::getLocalAccountSettings()->setFreshProfile(true);
}

void Module::destroy() {
  m_subscriptions.disconnectAll();
  m_viewVariant = QVariant();
  m_view.reset();
}

}  // namespace onboarding
