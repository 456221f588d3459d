/*
 * Exposes the page to QML: most slots hand their arguments to the delegate and return its answer,
 * while the links, the registry address and the registrar's address are answered from here. The
 * delegate also works the other way, setting the links and address and emitting the view's signals
 * itself. Loading goes straight back to the delegate, which fills the model.
 */
#include "modules/profile_section/ens_usernames/view.h"

#include "modules/profile_section/ens_usernames/io_interface.h"
#include "modules/profile_section/ens_usernames/model.h"
#include "records/wallet/token_item_obj.h"
#include "services/token/token_item.h"

namespace ens_usernames {

namespace {
// The public ENS registry contract.
const QString kEnsRegistry = QStringLiteral("0x00000000000C2E074eC69A0dFb2997BA6C7d2e1e");
}  // namespace

// The module creates the view from its own constructor, so the delegate is only stored here and
// not called. m_modelVariant wraps the m_model pointer and therefore has to be declared after it.
View::View(AccessInterface& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_model(new Model(this)),
      m_modelVariant(QVariant::fromValue(static_cast<QObject*>(m_model))) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

// No change signal goes with the links: QML reads them through slots, so a later change would not
// refresh bindings by itself.
void View::setEtherscanLinks(const QString& txLink, const QString& addressLink) {
  m_etherscanTxLink = txLink;
  m_etherscanAddressLink = addressLink;
}

// Signals even when the address is unchanged; the module compares before calling.
void View::setEnsRegisteredAddress(const QString& address) {
  m_ensRegisteredAddress = address;
  emit ensRegisteredAddressChanged();
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_modelVariant; };
}

QString View::getEnsRegistry() const {
  BRIDGE_SLOT { return kEnsRegistry; };
}

void View::checkEnsUsernameAvailability(const QString& desiredEnsUsername, bool veltrixDomain) {
  BRIDGE_SLOT { m_delegate.checkEnsUsernameAvailability(desiredEnsUsername, veltrixDomain); };
}

qlonglong View::numOfPendingEnsUsernames() {
  BRIDGE_SLOT { return qlonglong(m_delegate.numOfPendingEnsUsernames()); };
}

// The loading state shows before any details can arrive.
void View::fetchDetailsForEnsUsername(qlonglong chainId, const QString& ensUsername) {
  BRIDGE_SLOT {
    emit loading(true);
    m_delegate.fetchDetailsForEnsUsername(chainId, ensUsername);
  };
}

QString View::getEtherscanTxLink() const {
  BRIDGE_SLOT { return m_etherscanTxLink; };
}

QString View::getEtherscanAddressLink() const {
  BRIDGE_SLOT { return m_etherscanAddressLink; };
}

bool View::removeEnsUsername(qlonglong chainId, const QString& ensUsername) {
  BRIDGE_SLOT { return m_delegate.removeEnsUsername(chainId, ensUsername); };
}

// Whether the name is a product label changes nothing: the module completes a bare
// label either way.
void View::connectOwnedUsername(const QString& ensUsername, bool) {
  BRIDGE_SLOT { m_delegate.connectOwnedUsername(ensUsername); };
}

QString View::getEnsRegisteredAddress() const {
  BRIDGE_SLOT { return m_ensRegisteredAddress; };
}

QString View::getWalletDefaultAddress() {
  BRIDGE_SLOT { return m_delegate.getWalletDefaultAddress(); };
}

QString View::getCurrentCurrency() {
  BRIDGE_SLOT { return m_delegate.getCurrentCurrency(); };
}

QString View::getFiatValue(const QString& cryptoBalance, const QString& tokenKey) {
  BRIDGE_SLOT { return m_delegate.getFiatValue(cryptoBalance, tokenKey); };
}

QString View::getCryptoValue(const QString& fiatAmount, const QString& tokenKey) {
  BRIDGE_SLOT { return m_delegate.getCryptoValue(fiatAmount, tokenKey); };
}

QString View::getVeltrixTokenKeyForChainId(qlonglong chainId) const {
  BRIDGE_SLOT {
    const token::TokenItem item = token::createVeltrixTokenItem(chainId);
    return item ? QString::fromUtf8(item->key()) : QString();
  };
}

void View::setPrefferedEnsUsername(const QString& ensUsername) {
  BRIDGE_SLOT { m_delegate.setPrefferedEnsUsername(ensUsername); };
}

QString View::ensnameResolverAddress(const QString& ensUsername) {
  BRIDGE_SLOT { return m_delegate.ensnameResolverAddress(ensUsername); };
}

}  // namespace ens_usernames
