/*
 * Keeps what the user has chosen on the send form and passes the form's actions on to the
 * delegate. A setter stores its value and then emits the matching signal, if it has one; changing
 * the sender or the asset also refreshes the balances of both network models in between. The
 * action slots leave the view's fields alone and do nothing when there is no delegate. Results
 * travel the other way: the module calls setNetworkItems, setTransactionRoutes or resetForm, and
 * QML learns of them through models and signals.
 */
#include "modules/wallet_section/send/send_view.h"

#include <utility>

#include "core/log/log.h"
#include "modules/wallet_section/send/transaction_routes.h"
#include "records/wallet/transaction_event_args.h"

namespace send {

namespace {

const vlog::Logger kLog("wallet-send-module");
// Upper bound for setSendType, which accepts 0 up to and including Approve. A send type numbered
// after Approve is refused until this constant follows.
constexpr qlonglong kLastSendType = static_cast<qlonglong>(records::wallet::SendType::Approve);

}  // namespace

// Both models live as long as the view and are refilled, not replaced, so the pointers QML gets
// from the two model getters stay valid throughout.
View::View(ViewDelegate* delegate, QObject* parent)
    : bridge::BridgeObject(parent),
      m_delegate(delegate),
      m_fromNetworks(std::make_unique<NetworkRouteModel>()),
      m_toNetworks(std::make_unique<NetworkRouteModel>()) {}

View::~View() = default;

// The delegate is not asked for balances here: the new rows show the ones they came with until
// updateNetworksTokenBalance runs.
void View::setNetworkItems(std::vector<std::shared_ptr<NetworkRouteItem>> fromRows,
                           std::vector<std::shared_ptr<NetworkRouteItem>> toRows) {
  m_fromNetworks->setItems(std::move(fromRows));
  m_toNetworks->setItems(std::move(toRows));
}

void View::updateNetworksTokenBalance() {
  if (!m_delegate) return;
  std::vector<std::int64_t> chainIds;
  // The ids are copied first, so the rows are not being walked while the delegate runs and the
  // models announce changes. With to rows 1 and 10 and from rows 1 and 42161, the delegate is
  // asked for 1 and 10, and the from row 42161 keeps its balance.
  for (const auto& row : m_toNetworks->items()) chainIds.push_back(row->chainId);
  for (const std::int64_t chainId : chainIds) {
    const auto balance = m_delegate->getTokenBalanceForChainId(chainId);
    m_fromNetworks->updateTokenBalanceForChain(chainId, balance);
    m_toNetworks->updateTokenBalanceForChain(chainId, balance);
  }
}

void View::setTransactionRoutes(std::shared_ptr<TransactionRoutes> routes, const QString& errCode,
                                const QString& errDescription) {
  // The old suggestion goes once QML has taken the new one: newTransactionRoutes
  // releases by deleteLater.
  m_routes = std::move(routes);
  // m_routes already owns the suggestion here, so the raw pointer QML receives is alive. With no
  // routes QML gets an invalid QVariant, and the error code and text still reach it.
  emit suggestedRoutesReady(m_routes ? QVariant::fromValue(static_cast<QObject*>(m_routes.get())) : QVariant(), errCode,
                            errDescription);
}

void View::resetForm() {
  // What will change is noted before anything is cleared, and the signals wait until every field
  // is reset, so a handler of the first one already sees the whole empty form. With send type 0, a
  // recipient and no asset, selectedRecipientChanged is the one of these four signals that goes
  // out.
  const bool sendTypeChanges = m_sendType != 0;
  const bool recipientChanges = !m_recipient.isEmpty();
  const bool assetChanges = !m_assetKey.isEmpty();
  const bool unpreferredChanges = m_showUnPreferredChains;
  m_sendType = 0;
  m_recipient.clear();
  m_fromNetworks->resetRoutes();
  m_toNetworks->resetRoutes();
  m_routes.reset();
  // Cleared directly and not through setSelectedAssetKey, so a reset asks for no balances. The
  // sender, the receiver and the selected token's name and owner flag outlast the reset.
  m_assetKey.clear();
  m_showUnPreferredChains = false;
  // QML bound to these shows what they now hold.
  if (sendTypeChanges) emit sendTypeChanged();
  if (recipientChanges) emit selectedRecipientChanged();
  if (assetChanges) emit selectedAssetKeyChanged();
  if (unpreferredChanges) emit showUnPreferredChainsChanged();
}

QString View::getSelectedSenderAccountAddress() const {
  BRIDGE_SLOT { return m_sender; };
}
// The new sender is stored first, then balances are refreshed, then the signal goes out, so its
// handlers find refreshed rows. The delegate is given just a chain id and has to know the account
// and asset itself.
void View::setSelectedSenderAccountAddress(const QString& address) {
  BRIDGE_SLOT {
    m_sender = address;
    updateNetworksTokenBalance();
    emit selectedSenderAccountAddressChanged();
  };
}
QString View::getSelectedReceiveAccountAddress() const {
  BRIDGE_SLOT { return m_receiver; };
}
void View::setSelectedReceiveAccountAddress(const QString& address) {
  BRIDGE_SLOT {
    m_receiver = address;
    emit selectedReceiveAccountAddressChanged();
  };
}
// QML gets a pointer to the view's own model, not a copy. The cast to QObject* makes the variant
// hold a type QML can use as an object.
QVariant View::getfromNetworksRouteModel() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_fromNetworks.get())); };
}
QVariant View::gettoNetworksRouteModel() const {
  BRIDGE_SLOT { return QVariant::fromValue(static_cast<QObject*>(m_toNetworks.get())); };
}
QString View::getSelectedAssetKey() const {
  BRIDGE_SLOT { return m_assetKey; };
}
// Same order as for the sender: store, refresh balances, announce.
void View::setSelectedAssetKey(const QString& assetKey) {
  BRIDGE_SLOT {
    m_assetKey = assetKey;
    updateNetworksTokenBalance();
    emit selectedAssetKeyChanged();
  };
}
bool View::getShowUnPreferredChains() const {
  BRIDGE_SLOT { return m_showUnPreferredChains; };
}
// The to model alone is told of the switch, and before the signal, so handlers see its rows
// already updated.
void View::toggleShowUnPreferredChains() {
  BRIDGE_SLOT {
    m_showUnPreferredChains = !m_showUnPreferredChains;
    m_toNetworks->setUnpreferredRowsEnabled(m_showUnPreferredChains);
    emit showUnPreferredChainsChanged();
  };
}
qlonglong View::getSendType() const {
  BRIDGE_SLOT { return m_sendType; };
}
void View::setSendType(qlonglong sendType) {
  BRIDGE_SLOT {
    // Only the router's send types are kept: the next route request names this one.
    if (sendType < 0 || sendType > kLastSendType) {
      // A refused value, such as -1, leaves the last accepted send type in place and emits no
      // sendTypeChanged.
      kLog.error("setSendType: unknown send type", {{"sendType", sendType}});
      return;
    }
    m_sendType = sendType;
    emit sendTypeChanged();
  };
}
QString View::getSelectedRecipient() const {
  BRIDGE_SLOT { return m_recipient; };
}
void View::setSelectedRecipient(const QString& selectedRecipient) {
  BRIDGE_SLOT {
    m_recipient = selectedRecipient;
    emit selectedRecipientChanged();
  };
}
// No signal follows, as this is not a QML property; C++ code reads it back through
// selectedTokenIsOwnerToken().
void View::setSelectedTokenIsOwnerToken(bool isOwnerToken) {
  BRIDGE_SLOT { m_selectedTokenIsOwnerToken = isOwnerToken; };
}
void View::setSelectedTokenName(const QString& tokenName) {
  BRIDGE_SLOT { m_selectedTokenName = tokenName; };
}
void View::authenticateAndTransfer(const QString& uuid) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->authenticateAndTransfer(uuid);
  };
}
// The signature arrives without its hash, so matching it to the hash being signed is the
// delegate's task.
void View::onSigningResult(const QString& signature) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onSigningResult(signature);
  };
}
void View::reevaluateSwap(const QString& uuid, qlonglong chainId, bool isApprovalTx) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->reevaluateSwap(uuid, chainId, isApprovalTx);
  };
}
void View::suggestedRoutes(const QString& uuid, const QString& amountIn, const QString& amountOut,
                           const QString& slippagePercentageString, const QString& extraParamsJson) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->suggestedRoutes(uuid, amountIn, amountOut, slippagePercentageString, extraParamsJson);
  };
}
void View::updateRoutePreferredChains(const QString& chainIds) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->updateRoutePreferredChains(chainIds);
  };
}
// Goes to the delegate alone. The view's own share of a reset is resetForm, which this slot does
// not call.
void View::resetData() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->resetData();
  };
}
// With no delegate the text comes back unchanged.
QString View::splitAndFormatAddressPrefix(const QString& text, bool updateInStore) {
  BRIDGE_SLOT -> QString { return m_delegate ? m_delegate->splitAndFormatAddressPrefix(text, updateInStore) : text; };
}
QString View::getAddressFromFormattedString(const QString& text) {
  BRIDGE_SLOT -> QString { return m_delegate ? m_delegate->getAddressFromFormattedString(text) : text; };
}
// Every value comes from the arguments. The view's stored sender, asset and send type are not
// consulted, so QML has to pass what it wants routed.
void View::fetchSuggestedRoutesWithParameters(const QString& uuid, const QString& accountFrom, const QString& accountTo,
                                              const QString& amountIn, const QString& amountOut, const QString& token,
                                              const QString& toToken, qlonglong fromChainID, qlonglong toChainID,
                                              qlonglong sendType, const QString& slippagePercentageString,
                                              const QString& routeOrder) {
  BRIDGE_SLOT {
    if (m_delegate)
      m_delegate->fetchSuggestedRoutesWithParameters(uuid, accountFrom, accountTo, amountIn, amountOut, token, toToken,
                                                     fromChainID, toChainID, sendType, slippagePercentageString,
                                                     routeOrder);
  };
}
// Leaves m_sender as it is; setSelectedSenderAccountAddress is what changes the view's own copy.
void View::setSenderAccount(const QString& address) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setSenderAccount(address);
  };
}
void View::setReceiverAccount(const QString& address) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setReceiverAccount(address);
  };
}

}  // namespace send
