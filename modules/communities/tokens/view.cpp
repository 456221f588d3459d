/*
 * Turns QML's calls into calls on the module, converting each QString to std::string on the way
 * and passing numbers and flags through. The slots that start work return nothing; answers come
 * back later as signals, several of which the module emits on this object itself. The one piece of
 * state kept here is the owner token's details, stored by the module through setOwnerTokenDetails
 * and read by QML through the property. Nothing is validated or parsed at this level, so malformed
 * JSON or an empty address goes on as it is.
 */
#include "modules/communities/tokens/view.h"

#include "modules/communities/tokens/module.h"
#include "qml_bridge/set_if_changed.h"

namespace communities::tokens {

namespace {
// Encodes as UTF-8, the counterpart of the module's conversion back to QString.
std::string ss(const QString& text) { return text.toStdString(); }
}  // namespace

View::View(Module& delegate) : m_delegate(delegate) {}

View::~View() = default;

// Every answer is announced, an unchanged one too: the page that asked waits for it.
void View::setOwnerTokenDetails(const QString& value) {
  // Stored before the signal, because handlers run by the emit read the property again and must
  // find the new text.
  m_ownerTokenDetails = value;
  emit ownerTokenDetailsChanged();
}

void View::authenticateAndTransfer() {
  BRIDGE_SLOT { m_delegate.authenticateAndTransfer(); };
}

// Passes on the answer to signingRequested. Only the signature travels, so the view cannot tell
// which request it answers.
void View::onSigningResult(const QString& signature) {
  BRIDGE_SLOT { m_delegate.onSigningResult(ss(signature)); };
}

// Many neighbouring parameters share a type, so a swapped pair would still compile. Keep the order
// identical here, in the header and in the module.
void View::computeDeployCollectiblesFee(const QString& uuid, const QString& communityId, const QString& fromAddress,
                                        const QString& name, const QString& symbol, const QString& description,
                                        const QString& supply, bool infiniteSupply, bool transferable,
                                        bool selfDestruct, qlonglong chainId, const QString& imageCropInfoJson) {
  BRIDGE_SLOT {
    m_delegate.computeDeployCollectiblesFee(ss(uuid), ss(communityId), ss(fromAddress), ss(name), ss(symbol),
                                            ss(description), ss(supply), infiniteSupply, transferable, selfDestruct,
                                            chainId, ss(imageCropInfoJson));
  };
}

void View::computeDeployAssetsFee(const QString& uuid, const QString& communityId, const QString& fromAddress,
                                  const QString& name, const QString& symbol, const QString& description,
                                  const QString& supply, bool infiniteSupply, qlonglong chainId,
                                  const QString& imageCropInfoJson) {
  BRIDGE_SLOT {
    m_delegate.computeDeployAssetsFee(ss(uuid), ss(communityId), ss(fromAddress), ss(name), ss(symbol),
                                      ss(description), ss(supply), infiniteSupply, chainId, ss(imageCropInfoJson));
  };
}

// The owner's three texts come first and the master's three after them. All six are plain strings,
// so nothing but their position tells them apart.
void View::computeDeployTokenOwnerFee(const QString& uuid, const QString& communityId, const QString& fromAddress,
                                      const QString& ownerName, const QString& ownerSymbol,
                                      const QString& ownerDescription, const QString& masterName,
                                      const QString& masterSymbol, const QString& masterDescription,
                                      qlonglong chainId, const QString& imageCropInfoJson) {
  BRIDGE_SLOT {
    m_delegate.computeDeployTokenOwnerFee(ss(uuid), ss(communityId), ss(fromAddress), ss(ownerName),
                                          ss(ownerSymbol), ss(ownerDescription), ss(masterName), ss(masterSymbol),
                                          ss(masterDescription), chainId, ss(imageCropInfoJson));
  };
}

// The token is named by chain and contract address together, since the same address can exist on
// more than one chain.
void View::removeCommunityToken(const QString& communityId, qlonglong chainId, const QString& address) {
  BRIDGE_SLOT { m_delegate.removeCommunityToken(ss(communityId), chainId, ss(address)); };
}

void View::refreshCommunityToken(qlonglong chainId, const QString& address) {
  BRIDGE_SLOT { m_delegate.refreshCommunityToken(chainId, ss(address)); };
}

// The tokens and the wallets arrive as JSON text and leave as JSON text; the view only changes the
// string type.
void View::computeAirdropFee(const QString& uuid, const QString& communityId, const QString& tokensJsonString,
                             const QString& walletsJsonString, const QString& addressFrom) {
  BRIDGE_SLOT {
    m_delegate.computeAirdropFee(ss(uuid), ss(communityId), ss(tokensJsonString), ss(walletsJsonString),
                                 ss(addressFrom));
  };
}

void View::computeSetSignerFee(const QString& uuid, const QString& communityId, qlonglong chainId,
                               const QString& contractAddress, const QString& addressFrom) {
  BRIDGE_SLOT {
    m_delegate.computeSetSignerFee(ss(uuid), ss(communityId), chainId, ss(contractAddress), ss(addressFrom));
  };
}

void View::computeSelfDestructFee(const QString& uuid, const QString& collectiblesToBurnJsonString,
                                  const QString& contractUniqueKey, const QString& addressFrom) {
  BRIDGE_SLOT {
    m_delegate.computeSelfDestructFee(ss(uuid), ss(collectiblesToBurnJsonString), ss(contractUniqueKey),
                                      ss(addressFrom));
  };
}

// The amount is text rather than a number, so a value above the 64-bit range passes through
// without rounding or overflow.
void View::computeBurnFee(const QString& uuid, const QString& contractUniqueKey, const QString& amount,
                          const QString& addressFrom) {
  BRIDGE_SLOT { m_delegate.computeBurnFee(ss(uuid), ss(contractUniqueKey), ss(amount), ss(addressFrom)); };
}

void View::declineOwnership(const QString& communityId) {
  BRIDGE_SLOT { m_delegate.declineOwnership(ss(communityId)); };
}

// Returns before any details are known. QML should wait for ownerTokenDetailsChanged and then read
// the property, not read it straight after this call.
void View::asyncGetOwnerTokenDetails(const QString& communityId) {
  BRIDGE_SLOT { m_delegate.asyncGetOwnerTokenDetails(ss(communityId)); };
}

// Gives the last text stored, which is empty until the first answer arrives. The return inside the
// block supplies the slot's own result.
QString View::getOwnerTokenDetails() const {
  BRIDGE_SLOT { return m_ownerTokenDetails; };
}

void View::stopUpdatesForSuggestedRoute() {
  BRIDGE_SLOT { m_delegate.stopUpdatesForSuggestedRoute(); };
}

}  // namespace communities::tokens
