// The profile settings' card page's face to QML (QML: profileSectionModule.quilletNewModule):
// which keypairs the app knows and which live on a card, whether a card is paired,
// the capacities left, and one keypair's details in an item QML keeps for good.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace shared_models { class KeyPairItem; }

namespace profile_quillet {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant keyPairItem READ getKeyPairItem NOTIFY notifyKeyPairItemChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  shared_models::KeyPairItem& keyPairItem() const { return *m_keyPairItem; }

 signals:
  void notifyKeyPairItemChanged();

 public slots:
  bool isKnownKeyUid(const QString& keyUid);
  bool allNonProfileKeyPairsMigratedToColdWallet();
  bool quilletPairingExists(const QString& quilletUid);
  qlonglong remainingKeypairCapacity();
  qlonglong remainingAccountCapacity();
  QVariant getKeyPairItem() const;
  void resolveKeyPairItemForKeyUid(const QString& keyUid);

 private:
  Module& m_delegate;
  std::shared_ptr<shared_models::KeyPairItem> m_keyPairItem;
  QVariant m_keyPairItemVariant;
};

}  // namespace profile_quillet
