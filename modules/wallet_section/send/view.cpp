/*
 * Passes the send page's calls on to the module behind m_delegate and keeps the two selected
 * addresses that QML reads as properties. The module sets an address, the change signal fires, and
 * QML fetches the value again through the getter. Route requests travel the other way, packed into
 * one struct for the module.
 */
#include "modules/wallet_section/send/view.h"

#include "modules/wallet_section/send/io_interface.h"

namespace wallet_send {

View::View(AccessInterface& delegate, QObject* parent) : BridgeObject(parent), m_delegate(delegate) {}

View::~View() = default;

void View::load() { m_delegate.viewDidLoad(); }

// The member is written before the signal goes out, so a handler that reads the property at once
// gets the new address. The signal fires even when the address is unchanged.
void View::setSelectedSenderAccountAddress(const QString& address) {
  m_selectedSenderAccountAddress = address;
  emit selectedSenderAccountAddressChanged();
}

void View::setSelectedReceiveAccountAddress(const QString& address) {
  m_selectedReceiveAccountAddress = address;
  emit selectedReceiveAccountAddressChanged();
}

QString View::getSelectedSenderAccountAddress() const {
  BRIDGE_SLOT { return m_selectedSenderAccountAddress; };
}

QString View::getSelectedReceiveAccountAddress() const {
  BRIDGE_SLOT { return m_selectedReceiveAccountAddress; };
}

void View::suggestedRoutes(const QString& uuid, qlonglong sendType, const QString& senderAddress,
                           const QString& receiverAddress, const QString& tokenGroupKey, bool isOwnerToken,
                           const QString& amountIn, const QString& toTokenGroupKey, const QString& amountOut,
                           qlonglong fromChainId, qlonglong toChainId, double slippagePercentage) {
  // Fields of the request that are not assigned here keep the defaults of SuggestedRoutesRequest.
  // sendType arrives as a 64-bit number from QML and is narrowed to int.
  BRIDGE_SLOT {
    SuggestedRoutesRequest request;
    request.uuid = uuid.toStdString();
    request.sendType = int(sendType);
    request.senderAddress = senderAddress.toStdString();
    request.receiverAddress = receiverAddress.toStdString();
    request.tokenGroupKey = tokenGroupKey.toStdString();
    request.isOwnerToken = isOwnerToken;
    request.amountIn = amountIn.toStdString();
    request.toTokenGroupKey = toTokenGroupKey.toStdString();
    request.amountOut = amountOut.toStdString();
    request.fromChainId = fromChainId;
    request.toChainId = toChainId;
    request.slippagePercentage = slippagePercentage;
    m_delegate.suggestedRoutes(request);
  };
}

}  // namespace wallet_send
