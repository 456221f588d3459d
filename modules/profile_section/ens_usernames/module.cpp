/*
 * Carries requests from the view to the controller, and brings the controller's answers back as
 * view signals and model changes. load starts the controller, gives the view its explorer links
 * and loads it, which calls back into viewDidLoad to fill the list and report to the delegate.
 * Transaction handlers complete a name through fullName before they touch a row, since the model
 * compares names exactly. A row can change when a transaction is sent and again when it is
 * confirmed or reverted.
 */
#include "modules/profile_section/ens_usernames/module.h"

#include <utility>

#include "core/log/log.h"
#include "modules/profile_section/ens_usernames/amounts.h"
#include "modules/profile_section/ens_usernames/controller.h"
#include "modules/profile_section/ens_usernames/model.h"
#include "modules/profile_section/ens_usernames/view.h"
#include "services/wallet_common/ens_lookups.h"

namespace ens_usernames {

namespace {

const vlog::Logger kLog{"profile-section-ens-usernames-module"};

QString qs(const std::string& text) { return QString::fromStdString(text); }
QString fullName(const QString& ensUsername) {
  return qs(wallet_common::normalizeEnsName(ensUsername.toStdString()));
}

}  // namespace

// Members are initialised in the header's declaration order, not in the order written here.
// m_events must stay declared before m_controller: it copies the pointer that the controller's
// initialiser then moves away. The view is built while the controller does not exist yet, so
// nothing in its constructor may call back into the module.
Module::Module(Delegate& delegate, std::shared_ptr<EventEmitter> events,
               std::shared_ptr<settings::Service> settingsService, std::shared_ptr<ens::Service> ensService,
               std::shared_ptr<wallet_account::Service> walletAccountService,
               std::shared_ptr<network::Service> networkService, std::shared_ptr<token::Service> tokenService)
    : m_delegate(delegate),
      m_events(events),
      m_view(std::make_unique<View>(*this)),
      m_viewVariant(QVariant::fromValue(static_cast<QObject*>(m_view.get()))),
      m_controller(std::make_unique<Controller>(*this, std::move(events), std::move(settingsService),
                                                std::move(ensService), std::move(networkService),
                                                std::move(walletAccountService), std::move(tokenService))) {}

// The controller goes first: no handler reaches the module while it is taken apart.
Module::~Module() { m_controller.reset(); }

std::int64_t Module::appChain() const {
  // The controller fills this through its out parameter; 0 is what callers get if it writes
  // nothing.
  std::int64_t chainId = 0;
  m_controller->appChainId(chainId);
  return chainId;
}

void Module::load() {
  m_controller->init();
  const QString explorer = qs(m_controller->blockExplorerUrl());
  // The links are set before the view loads, so they are in place when the loaded report goes out.
  // The suffixes bring their own slash.
  m_view->setEtherscanLinks(explorer + QStringLiteral("/tx"), explorer + QStringLiteral("/address"));
  m_view->load();
  m_controller->onNetworksChanged([this] { m_controller->preferredNameAfterNetworkChange(); });
}

void Module::viewDidLoad() {
  Model& model = m_view->model();
  // Settled names go in before pending ones. addItem ignores a pair that is already a row, so a
  // name found in both lists is shown as not pending.
  for (const auto& entry : m_controller->getAllMyEnsUsernames(false))
    model.addItem({qs(entry->username), false, entry->chainId});
  for (const auto& entry : m_controller->pendingUsernames()) model.addItem({qs(entry->username), true, entry->chainId});
  // Set before the report, because a listener may ask isLoaded while handling it, as the profile
  // section does when it checks its submodules.
  m_moduleLoaded = true;
  m_delegate.ensUsernamesModuleDidLoad();
}

void Module::checkEnsUsernameAvailability(const QString& desiredEnsUsername, bool veltrixDomain) {
  m_controller->checkEnsUsernameAvailability(desiredEnsUsername.toStdString(), veltrixDomain);
}

void Module::ensUsernameAvailabilityChecked(const QString& availabilityStatus, const QString& ownerAddress,
                                            const QString& ensUsername) {
  emit m_view->usernameAvailabilityChecked(availabilityStatus, ownerAddress, ensUsername);
}

void Module::fetchDetailsForEnsUsername(std::int64_t chainId, const QString& ensUsername) {
  // Remembered before the request goes out, so that even an answer arriving during the call is
  // matched against the right name.
  m_detailsChainId = chainId;
  m_detailsName = ensUsername;
  m_controller->fetchDetailsForEnsUsername(chainId, ensUsername.toStdString());
}

// Lookups answer as they finish: the answer of a name asked before the last one would
// end the loading of the last one and show the other name's details in its place. The
// answer names its chain and its name without the product domain, which its flag
// gives back.
void Module::onDetailsForEnsUsername(std::int64_t chainId, const QString& ensUsername, const QString& address,
                                     const QString& pubkey, bool isVeltrix, std::int64_t expirationTime) {
  const std::string_view domain = wallet_common::ensParentDomain();
  // The domain is joined with no separator, so it has to bring its own leading dot. An answer for
  // "alice" with the flag set is compared as "alice" plus the domain; without the flag it is
  // compared as plain "alice".
  const QString answeredFor =
      isVeltrix ? ensUsername + QString::fromUtf8(domain.data(), qsizetype(domain.size())) : ensUsername;
  // A dropped answer leaves the loading state on, since the answer to the last request is still
  // awaited.
  if (chainId != m_detailsChainId || answeredFor != m_detailsName) return;
  emit m_view->loading(false);
  emit m_view->detailsObtained(chainId, ensUsername, address, pubkey, isVeltrix, expirationTime);
}

bool Module::removeEnsUsername(std::int64_t chainId, const QString& ensUsername) {
  // The controller removes the name first. If that fails the row stays, and the false result
  // travels through the view to QML.
  if (!m_controller->remove(chainId, ensUsername.toStdString())) {
    kLog.info("an error occurred removing ens username", {{"methodName", "removeEnsUsername"},
                                                          {"ensUsername", ensUsername.toStdString()},
                                                          {"chainId", std::to_string(chainId)}});
    return false;
  }
  removeUsernameFromModel(chainId, ensUsername);
  return true;
}

// The preferred name moves on before its row goes.
void Module::removeUsernameFromModel(std::int64_t chainId, const QString& ensUsername) {
  // The name has to be spelled as the controller and the row hold it: both comparisons are exact
  // and nothing is completed here. ensTransactionSent passes a completed name, removeEnsUsername
  // passes its argument on unchanged.
  if (ensUsername.toStdString() == m_controller->cachedPreferredName()) m_controller->fixPreferredName(true);
  m_view->model().removeItemByEnsUsername(chainId, ensUsername);
}

void Module::connectOwnedUsername(const QString& ensUsername) {
  const QString name = fullName(ensUsername);
  const std::int64_t chainId = appChain();
  // Saving comes before the preferred name and the row, so a failed save changes neither and is
  // only logged.
  if (!m_controller->add(chainId, name.toStdString())) {
    kLog.info("an error occurred saving ens username", {{"methodName", "connectOwnedUsername"}});
    return;
  }
  m_controller->fixPreferredName(false);
  m_view->model().addItem({name, false, chainId});
}

std::int64_t Module::numOfPendingEnsUsernames() { return std::int64_t(m_controller->numOfPendingEnsUsernames()); }

QString Module::getWalletDefaultAddress() { return qs(m_controller->walletDefaultAddress()); }

QString Module::getCurrentCurrency() { return qs(m_controller->currentCurrency()); }

QString Module::getFiatValue(const QString& cryptoBalance, const QString& tokenKey) {
  // Without a token key there is no price to ask for, so the answer is a fixed zero amount.
  // getCryptoValue does the same.
  if (tokenKey.isEmpty()) return QStringLiteral("0.00");
  return qs(fiatValue(cryptoBalance.toStdString(), m_controller->tokenPrice(tokenKey.toStdString())));
}

QString Module::getCryptoValue(const QString& fiatAmount, const QString& tokenKey) {
  if (tokenKey.isEmpty()) return QStringLiteral("0.00");
  return qs(cryptoValue(fiatAmount.toStdString(), m_controller->tokenPrice(tokenKey.toStdString())));
}

void Module::setPrefferedEnsUsername(const QString& ensUsername) {
  m_controller->setPreferredName(ensUsername.toStdString());
}

QString Module::ensnameResolverAddress(const QString& ensUsername) {
  return qs(m_controller->ensnameResolverAddress(ensUsername.toStdString()));
}

void Module::ensTransactionSent(const QString& trxType, std::int64_t chainId, const QString& ensUsername,
                                const QString& txHash, const QString& err) {
  // A copy, because an unknown transaction type below turns a send without an error into one with
  // an error for QML.
  QString error = err;
  if (error.isEmpty()) {
    const QString name = fullName(ensUsername);
    if (trxType == QLatin1String("RegisterENS")) {
      m_controller->fixPreferredName(false);
      m_view->model().addItem({name, true, chainId});
    } else if (trxType == QLatin1String("SetPubKey")) {
      m_view->model().addItem({name, true, chainId});
    } else if (trxType == QLatin1String("ReleaseENS")) {
      // A released name leaves the list as soon as its transaction is sent, not when it is
      // confirmed.
      removeUsernameFromModel(chainId, name);
    } else {
      kLog.error("sending ens tx failed", {{"errMsg", ""}, {"methodName", "ensTransactionSent"}});
      error = QStringLiteral("unknown ens action");
    }
  } else {
    kLog.error("sending ens tx failed", {{"errMsg", error.toStdString()}, {"methodName", "ensTransactionSent"}});
  }
  // Sent on success and failure alike. It carries the name as it was given, while
  // transactionCompleted carries the completed one.
  emit m_view->transactionWasSent(trxType, chainId, txHash, ensUsername, error);
}

void Module::ensTransactionConfirmed(const QString& trxType, const QString& ensUsername, const QString& txHash) {
  // The report names no chain, so the row is looked for on the app's current chain. The revert
  // handler does the same.
  const std::int64_t chainId = appChain();
  m_controller->fixPreferredName(false);
  const QString name = fullName(ensUsername);
  Model& model = m_view->model();
  // A name sent for registration already has a pending row, which is settled here; if the row is
  // missing it is added as settled. A release took its row away on sending, so the type check
  // keeps its confirmation from bringing the name back.
  if (model.containsEnsUsername(chainId, name))
    model.confirmPendingItem(chainId, name);
  else if (trxType != QLatin1String("ReleaseENS"))
    model.addItem({name, false, chainId});
  emit m_view->transactionCompleted(true, txHash, name, trxType);
}

// A revert leaves the preferred name as it is.
void Module::ensTransactionReverted(const QString& trxType, const QString& ensUsername, const QString& txHash) {
  const std::int64_t chainId = appChain();
  const QString name = fullName(ensUsername);
  m_view->model().removeItemByEnsUsername(chainId, name);
  emit m_view->transactionCompleted(false, txHash, name, trxType);
}

void Module::ensRegisteredAddressFetched(const QString& address, const QString& error) {
  if (!error.isEmpty()) {
    kLog.error("fetching ENS registered address failed",
               {{"errMsg", error.toStdString()}, {"methodName", "ensRegisteredAddressFetched"}});
    return;
  }
  // The view's setter signals on every call, so the comparison spares QML a change signal when the
  // address is the same.
  if (address != m_view->getEnsRegisteredAddress()) m_view->setEnsRegisteredAddress(address);
}

}  // namespace ens_usernames
