// The community tokens module's face to QML (QML: communityTokensModule): the fee
// computations of deploying, minting, burning, destroying remotely and handing over a
// community's tokens, the signing of the transaction the router built, and the news of
// received tokens and ownership changes. The slots go to the module (module.h).
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace communities::tokens {

// A forward declaration is enough for the reference kept below; view.cpp includes module.h, where
// the calls need the full type.
class Module;

// Sits between QML and one Module. The usual flow is a compute slot, the suggestedRoutesReady
// answer, authenticateAndTransfer, then signingRequested, which QML answers with onSigningResult.
// A transactionError can end it.
class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString ownerTokenDetails READ getOwnerTokenDetails NOTIFY ownerTokenDetailsChanged FINAL)

 public:
  // Only binds the reference; no request is made and no signal is emitted during construction.
  explicit View(Module& delegate);
  ~View() override;

  // Stores the text and announces it, also when it did not change: each answer to a
  // request for the owner token's details is news to the page that asked.
  void setOwnerTokenDetails(const QString& value);

 signals:
  // Asks QML to have txHash signed. The signature goes back through onSigningResult.
  void signingRequested(const QString& keyUid, const QString& txHash, const QString& path, const QString& address);
  void transactionError(const QString& error);
  void ownerTokenReceived(const QString& communityId, const QString& communityName, qlonglong chainId,
                          const QString& contractAddress);
  // The balance is text while chainId and tokenType are whole numbers, so QML must not expect a
  // numeric balance.
  void communityTokenReceived(const QString& name, const QString& symbol, const QString& image,
                              const QString& communityId, const QString& communityName, const QString& balance,
                              qlonglong chainId, const QString& txHash, bool isFirst, qlonglong tokenType,
                              const QString& accountName, const QString& accountAddress);
  void ownershipNodeLost(const QString& communityId, const QString& communityName);
  // Notifies the property above, and is emitted even when the text is the same as before.
  void ownerTokenDetailsChanged();
  // The two variants hold pointers to amount objects the module keeps, so QML should not take
  // ownership of them. costPerPath is a JSON array with one object per path, holding
  // nativeCryptoFee, fiatFee and contractUniqueKey; two paths give two objects, none gives [].
  void suggestedRoutesReady(const QString& uuid, const QVariant& nativeCryptoCurrency, const QVariant& fiatCurrency,
                            const QString& costPerPath, const QString& errCode, const QString& errDescription);

 public slots:
  // Takes no arguments: it acts on what the service already holds, so a fee computation has to
  // come first.
  void authenticateAndTransfer();
  void onSigningResult(const QString& signature);
  void computeDeployCollectiblesFee(const QString& uuid, const QString& communityId, const QString& fromAddress,
                                    const QString& name, const QString& symbol, const QString& description,
                                    const QString& supply, bool infiniteSupply, bool transferable, bool selfDestruct,
                                    qlonglong chainId, const QString& imageCropInfoJson);
  void computeDeployAssetsFee(const QString& uuid, const QString& communityId, const QString& fromAddress,
                              const QString& name, const QString& symbol, const QString& description,
                              const QString& supply, bool infiniteSupply, qlonglong chainId,
                              const QString& imageCropInfoJson);
  void computeDeployTokenOwnerFee(const QString& uuid, const QString& communityId, const QString& fromAddress,
                                  const QString& ownerName, const QString& ownerSymbol,
                                  const QString& ownerDescription, const QString& masterName,
                                  const QString& masterSymbol, const QString& masterDescription, qlonglong chainId,
                                  const QString& imageCropInfoJson);
  void removeCommunityToken(const QString& communityId, qlonglong chainId, const QString& address);
  void refreshCommunityToken(qlonglong chainId, const QString& address);
  // Both lists are JSON texts that neither the view nor the module parses.
  void computeAirdropFee(const QString& uuid, const QString& communityId, const QString& tokensJsonString,
                         const QString& walletsJsonString, const QString& addressFrom);
  void computeSetSignerFee(const QString& uuid, const QString& communityId, qlonglong chainId,
                           const QString& contractAddress, const QString& addressFrom);
  void computeSelfDestructFee(const QString& uuid, const QString& collectiblesToBurnJsonString,
                              const QString& contractUniqueKey, const QString& addressFrom);
  void computeBurnFee(const QString& uuid, const QString& contractUniqueKey, const QString& amount,
                      const QString& addressFrom);
  void declineOwnership(const QString& communityId);
  void asyncGetOwnerTokenDetails(const QString& communityId);
  // Serves as the property's reader and, being a slot, can also be called from QML directly.
  QString getOwnerTokenDetails() const;
  void stopUpdatesForSuggestedRoute();

 private:
  // Not owned: the module must outlive the view, since nearly every slot calls through this
  // reference.
  Module& m_delegate;
  // Written only by setOwnerTokenDetails, so that each write is followed by its signal.
  QString m_ownerTokenDetails;
};

}  // namespace communities::tokens
