/*
 * Links the ENS usernames module to the services in both directions. Events come in through the
 * handlers set up by init, which turn std::string fields into QString and call the delegate;
 * requests go out as thin forwards, and those without a return value get their answer later
 * through such a handler, so init has to run before them. The preferred name is the one piece of
 * logic here: it lives in the backend, the settings cache and the user profile, and
 * setPreferredName updates them in that order. The ENS service is required, while the settings,
 * wallet account and token services have fallbacks where they are used.
 */
#include "modules/profile_section/ens_usernames/controller.h"

#include <utility>

#include "core/events/event_emitter.h"
#include "core/log/log.h"
#include "core/utils/ascii_case.h"
#include "modules/profile_section/ens_usernames/io_interface.h"
#include "records/accounts/wallet_account_dto.h"
#include "records/ens/ens_event_args.h"
#include "records/settings/settings_dto.h"
#include "records/wallet/network_events.h"
#include "services/ens/app_network.h"
#include "services/ens/service.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/network/network_items.h"
#include "services/network/service.h"
#include "services/settings/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace ens_usernames {

namespace {

using namespace records::ens;

const vlog::Logger kLog{"profile-section-ens-usernames-module-controller"};

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The emitter is copied into m_events and moved only into m_subscriptions, which is initialised
// last; moving it earlier would leave the subscriptions with a null pointer.
Controller::Controller(AccessInterface& delegate, std::shared_ptr<EventEmitter> events,
                       std::shared_ptr<settings::Service> settingsService, std::shared_ptr<ens::Service> ensService,
                       std::shared_ptr<network::Service> networkService,
                       std::shared_ptr<wallet_account::Service> walletAccountService,
                       std::shared_ptr<token::Service> tokenService)
    : m_delegate(delegate),
      m_events(events),
      m_settingsService(std::move(settingsService)),
      m_ensService(std::move(ensService)),
      m_networkService(std::move(networkService)),
      m_walletAccountService(std::move(walletAccountService)),
      m_tokenService(std::move(tokenService)),
      m_subscriptions(std::move(events)) {}

Controller::~Controller() = default;

// The handlers capture this, which holds because the subscriptions are destroyed before the other
// members. Arguments are passed on by position and many are QStrings, so a swapped pair would
// still compile.
void Controller::init() {
  m_subscriptions.on(kEnsUsernameAvailabilityChecked, [this](const EnsUsernameAvailabilityArgs& a) {
    m_delegate.ensUsernameAvailabilityChecked(qs(a.availabilityStatus), qs(a.ownerAddress), qs(a.ensUsername));
  });
  m_subscriptions.on(kEnsUsernameDetailsFetched, [this](const EnsUsernameDetailsArgs& a) {
    m_delegate.onDetailsForEnsUsername(a.chainId, qs(a.ensUsername), qs(a.address), qs(a.pubkey), a.isVeltrix,
                                       a.expirationTime);
  });
  m_subscriptions.on(kEnsTransactionSent, [this](const EnsTransactionArgs& a) {
    m_delegate.ensTransactionSent(qs(a.transactionType), a.chainId, qs(a.ensUsername), qs(a.transactionHash),
                                  qs(a.error));
  });
  m_subscriptions.on(kEnsTransactionConfirmed, [this](const EnsTransactionResultArgs& a) {
    m_delegate.ensTransactionConfirmed(qs(a.transactionType), qs(a.ensUsername), qs(a.transactionHash));
  });
  m_subscriptions.on(kEnsTransactionReverted, [this](const EnsTransactionResultArgs& a) {
    m_delegate.ensTransactionReverted(qs(a.transactionType), qs(a.ensUsername), qs(a.transactionHash));
  });
  m_subscriptions.on(kEnsRegisteredAddressFetched, [this](const EnsRegisteredAddressArgs& a) {
    m_delegate.ensRegisteredAddressFetched(qs(a.address), qs(a.error));
  });
}

// Kept apart from init because the caller supplies the reaction; the event's arguments are
// dropped, so the handler has to read the network state itself.
void Controller::onNetworksChanged(std::function<void()> handler) {
  m_subscriptions.on(records::wallet::kNetworkEnabledUpdated, [handler = std::move(handler)](const Args&) { handler(); });
}

// Returns before either local copy changes when saving fails, so the cache and the profile never
// show a name the backend refused. A null settings service counts as the same failure.
bool Controller::setPreferredName(const std::string& preferredName) {
  if (!m_settingsService || !m_settingsService->saveSetting("preferred-name", preferredName)) {
    kLog.info("an error occurred saving prefered ens username", {{"methodName", "setPreferredName"}});
    return false;
  }
  // Both copies are written together because preferredName reads the profile while
  // cachedPreferredName reads the settings.
  m_settingsService->setPreferredName(preferredName);
  global::getUserProfile()->setPreferredName(qs(preferredName));
  return true;
}

std::string Controller::preferredName() const {
  return global::getUserProfile()->getPreferredName().toStdString();
}

// Falls back to the profile's name when there is no settings service.
std::string Controller::cachedPreferredName() const {
  return m_settingsService ? m_settingsService->settings().preferredName : preferredName();
}

// With names a on chain 1, then b and c on chain 10, and app chain 10, the loop skips a, takes b
// and stops. If no app chain resolves or no name matches, picked stays empty and saving it clears
// the preferred name. The result of the save is not passed on to the caller.
void Controller::fixPreferredName(bool ignoreCurrentValue) {
  const std::string current = preferredName();
  if (!ignoreCurrentValue && !current.empty()) return;
  std::int64_t chainId = 0;
  std::string picked;
  if (appChainId(chainId))
    for (const auto& entry : getAllMyEnsUsernames(false))
      if (entry->chainId == chainId) {
        picked = entry->username;
        break;
      }
  setPreferredName(picked);
}

// Name and chain must both match for the current name to stay: a name held on chain 1 does not
// count once the app chain is 10, and a new pick follows. An empty name or an unresolved app chain
// goes straight to the pick.
void Controller::preferredNameAfterNetworkChange() {
  const std::string current = preferredName();
  std::int64_t chainId = 0;
  if (!current.empty() && appChainId(chainId))
    for (const auto& entry : getAllMyEnsUsernames(false))
      if (entry->chainId == chainId && entry->username == current) return;
  fixPreferredName(true);
}

// Callers read chainId only after a true result.
bool Controller::appChainId(std::int64_t& chainId) const { return ens::appChainIdOf(m_networkService.get(), chainId); }

// Empty when no app network is resolved, so callers need to check before building a link from it.
std::string Controller::blockExplorerUrl() const {
  const auto network = ens::appNetworkOf(m_networkService.get());
  return network ? network->blockExplorerURL().toStdString() : std::string();
}

std::vector<EnsUsernameRef> Controller::getAllMyEnsUsernames(bool includePending) const {
  return m_ensService->getAllMyEnsUsernames(includePending);
}

std::vector<EnsUsernameRef> Controller::pendingUsernames() const { return m_ensService->openPendingUsernames(); }

// Counts the same list pendingUsernames returns, so the two agree; the list is fetched anew on
// each call.
std::size_t Controller::numOfPendingEnsUsernames() const { return m_ensService->openPendingUsernames().size(); }

// Returns nothing: the outcome arrives as kEnsUsernameAvailabilityChecked, carrying the name so
// that a late answer can be told from the current one.
void Controller::checkEnsUsernameAvailability(const std::string& name, bool isVeltrix) {
  m_ensService->checkEnsUsernameAvailability(name, isVeltrix);
}

void Controller::fetchDetailsForEnsUsername(std::int64_t chainId, const std::string& name) {
  m_ensService->fetchDetailsForEnsUsername(chainId, name);
}

bool Controller::add(std::int64_t chainId, const std::string& name) { return m_ensService->add(chainId, name); }

bool Controller::remove(std::int64_t chainId, const std::string& name) { return m_ensService->remove(chainId, name); }

std::string Controller::ensnameResolverAddress(const std::string& name) {
  return m_ensService->ensnameResolverAddress(name);
}

// The default is simply the first account in the service's order; the empty check must come first,
// since front() on an empty vector is undefined.
std::string Controller::walletDefaultAddress() const {
  if (!m_walletAccountService) return {};
  const auto accounts = m_walletAccountService->getWalletAccounts();
  return accounts.empty() ? std::string() : accounts.front()->address;
}

// Upper-cases the stored code, so "eur" becomes "EUR"; without a settings service it is "USD".
std::string Controller::currentCurrency() const {
  return m_settingsService ? asciiUpper(m_settingsService->getCurrency()) : std::string("USD");
}

// A missing token service gives a price of 0.0, with which fiatValue turns "5" into "0.0" and
// cryptoValue turns it into "inf".
double Controller::tokenPrice(const std::string& tokenKey) const {
  return m_tokenService ? m_tokenService->getTokenPrice(tokenKey) : 0.0;
}

}  // namespace ens_usernames
