// What both card dialogs (authentication and signing) show of the Quillet card: its
// state, its id, the PIN attempts left and the keypair being processed. The module
// mirrors the card's reports in. The two views declare their own signals, slots and
// properties, each in the order QML reads them (the dialog's own result signals and
// card slots stand among the shared ones), so this base holds the fields and the shared
// slots' bodies and announces a change through the view's own signal.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace shared_models { class KeyPairItem; }

namespace authentication {

class CardDialogDelegate;

class CardDialogView : public bridge::BridgeObject {
 public:
  explicit CardDialogView(CardDialogDelegate& delegate);
  ~CardDialogView() override;

  // Each stores and announces only a changed value.
  void setQuilletState(const QString& value);
  void setQuilletUid(const QString& value);
  void setRemainingPinAttempts(qlonglong value);
  // Copies the item into the one item this view keeps for its whole life (made on the
  // first call), so that QML's reference stays valid, then announces it.
  void showKeyPairForProcessing(const shared_models::KeyPairItem& item);

  shared_models::KeyPairItem* keyPairForProcessing() const { return m_keyPairForProcessing.get(); }

 protected:
  // The view's own change signals.
  virtual void announceQuilletState() = 0;
  virtual void announceQuilletUid() = 0;
  virtual void announceRemainingPinAttempts() = 0;
  virtual void announceKeyPairForProcessing() = 0;

  // The bodies of the slots both views share, under the bridge's guard.
  void passwordProvided(const QString& keyUid, const QString& password);
  bool verifyPassword(const QString& password);
  bool isKeypairMigratedToColdWallet(const QString& keyUid);
  void buildKeyPairForProcessing(const QString& keyUid);
  QString getQuilletState() const;
  QString getQuilletUid() const;
  qlonglong getRemainingPinAttempts() const;
  // Empty until a keypair was built.
  QVariant getKeyPairForProcessingVariant() const;

 private:
  CardDialogDelegate& m_delegate;
  QString m_quilletState;
  QString m_quilletUid;
  qlonglong m_remainingPinAttempts = 0;
  std::shared_ptr<shared_models::KeyPairItem> m_keyPairForProcessing;
  QVariant m_keyPairForProcessingVariant;
};

}  // namespace authentication
