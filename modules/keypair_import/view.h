// The keypair import popup's view (QML: walletSection.keypairImportModule): the current
// step, the keypairs to choose from and the selected one, the address of an entered
// private key and whether that key is the keypair's, and the connection string with its
// error. Its slots hand the user's input to the module; the wrapper's four actions reach
// the module through queued connections, after the QML call has returned.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "modules/shared_models/derived_address_item.h"
#include "modules/shared_models/key_pair_item.h"
#include "modules/keypair_import/states.h"
#include "modules/popup_state/state_wrapper.h"
#include "qml_bridge/bridge_object.h"

namespace shared_models { class KeyPairModel; }

namespace keypair_import {

class AccessInterface;
using StateWrapper = popup_state::StateWrapperOf<State>;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant currentState READ getCurrentState CONSTANT FINAL)
  Q_PROPERTY(QVariant selectedKeypair READ getSelectedKeypairAsVariant CONSTANT FINAL)
  Q_PROPERTY(QVariant privateKeyAccAddress READ getPrivateKeyAccAddressVariant NOTIFY privateKeyAccAddressChanged FINAL)
  Q_PROPERTY(bool enteredPrivateKeyMatchTheKeypair READ getEnteredPrivateKeyMatchTheKeypair NOTIFY
                 enteredPrivateKeyMatchTheKeypairChanged FINAL)
  Q_PROPERTY(QVariant keypairModel READ getKeypairModel NOTIFY keypairModelChanged FINAL)
  Q_PROPERTY(QString connectionString READ getConnectionString WRITE setConnectionString NOTIFY
                 connectionStringChanged FINAL)
  Q_PROPERTY(QString connectionStringError READ getConnectionStringError NOTIFY connectionStringErrorChanged FINAL)
  // Why the last import with the password was refused, for the popup to show; empty
  // before one and after an import that went through.
  Q_PROPERTY(QString importError READ getImportError NOTIFY importErrorChanged FINAL)

 public:
  explicit View(AccessInterface* delegate, QObject* parent = nullptr);
  ~View() override;

  // None after the module's delete: the slots then do nothing.
  void setDelegate(AccessInterface* delegate) { m_delegate = delegate; }

  StateWrapper& stateWrapper() { return *m_currentState; }
  void setCurrentState(StatePtr state);
  StatePtr currentState() const;
  // The first call makes the model; every call replaces its rows and announces it.
  void setKeypairModelItems(const std::vector<shared_models::KeyPairItemPtr>& items);
  // The first keypair of exactly that key UID; none without a model.
  shared_models::KeyPairItemPtr findKeypairByKeyUid(const QString& keyUid) const;
  // The popup's one selected keypair (and address) takes the other item's values.
  void setSelectedKeypairItem(const shared_models::KeyPairItem& item);
  shared_models::KeyPairItem& selectedKeypair() { return *m_selectedKeypair; }
  const shared_models::KeyPairItem& selectedKeypair() const { return *m_selectedKeypair; }
  void setPrivateKeyAccAddress(const shared_models::DerivedAddressItem& address);
  const shared_models::DerivedAddressItem& privateKeyAccAddress() const { return *m_privateKeyAccAddress; }
  // Announced every time, also when unchanged.
  void setEnteredPrivateKeyMatchTheKeypair(bool matches);
  void setConnectionStringError(const QString& error);
  void setImportError(const QString& error);
  void emitAuthenticationRequested(const QString& keyUid) { emit authenticationRequested(keyUid); }

 signals:
  void authenticationRequested(const QString& keyUid);
  void privateKeyAccAddressChanged();
  void enteredPrivateKeyMatchTheKeypairChanged();
  void keypairModelChanged();
  void connectionStringChanged();
  void connectionStringErrorChanged();
  void importErrorChanged();

 public slots:
  void onBackActionClicked();
  void onCancelActionClicked();
  void onPrimaryActionClicked();
  void onSecondaryActionClicked();
  QVariant getCurrentState() const;
  // The password alone goes on; the PIN and the key UID are not this popup's.
  void authenticationCompleted(const QString& password, const QString& pin, const QString& keyUid);
  QVariant getSelectedKeypairAsVariant() const;
  void setSelectedKeyPair(const QString& keyUid);
  QVariant getPrivateKeyAccAddressVariant() const;
  void changePrivateKey(const QString& privateKey);
  void changeSeedPhrase(const QString& seedPhrase);
  bool validSeedPhrase(const QString& seedPhrase);
  bool getEnteredPrivateKeyMatchTheKeypair() const;
  // Null while there is no model.
  QVariant getKeypairModel() const;
  QString getConnectionString() const;
  // Stored and announced every time, also when unchanged.
  void setConnectionString(const QString& connectionScreen);
  QString getConnectionStringError() const;
  void generateConnectionStringForExporting();
  // Empty when valid, else why not; the shown error is left as it is.
  QString validateConnectionString(const QString& connectionString);
  // The popup's own addition, after the members its other screens know.
  QString getImportError() const;

 private:
  AccessInterface* m_delegate;
  std::unique_ptr<StateWrapper> m_currentState;
  QVariant m_currentStateVariant;
  std::unique_ptr<shared_models::KeyPairModel> m_keypairModel;
  QVariant m_keypairModelVariant;
  const shared_models::KeyPairItemPtr m_selectedKeypair;
  QVariant m_selectedKeypairVariant;
  const shared_models::DerivedAddressItemPtr m_privateKeyAccAddress;
  QVariant m_privateKeyAccAddressVariant;
  bool m_enteredPrivateKeyMatchTheKeypair = false;
  QString m_connectionString;
  QString m_connectionStringError;
  QString m_importError;
};

}  // namespace keypair_import
