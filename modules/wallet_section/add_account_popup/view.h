// The add-account popup's view (QML: walletSection.addAccountModule): whether it
// edits an account, the step it shows (currentState, whose actions reach the module
// through queued connections), the origins it offers (a keypair model) and the one
// selected, the derived addresses, the single items (the selected origin and three
// addresses, each one object for the popup's life, changed by copying another item
// in), and the account's name, colour and emoji with the values stored before
// editing. Each setter announces only a change, except where noted.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

#include "modules/popup_state/state_wrapper.h"
#include "modules/shared_models/derived_address_item.h"
#include "modules/shared_models/derived_address_model.h"
#include "modules/shared_models/key_pair_item.h"
#include "modules/shared_models/key_pair_model.h"
#include "modules/wallet_section/add_account_popup/states.h"
#include "qml_bridge/bridge_object.h"

namespace add_account {

class AccessInterface;

using StateWrapper = popup_state::StateWrapperOf<State>;

class View : public bridge::BridgeObject {
  Q_OBJECT
  // The popup's step (stateType, displayBackButton and the do...Action slots).
  Q_PROPERTY(QVariant currentState READ getCurrentState CONSTANT FINAL)
  Q_PROPERTY(bool editMode READ getEditMode NOTIFY editModeChanged FINAL)
  Q_PROPERTY(bool disablePopup READ getDisablePopup NOTIFY disablePopupChanged FINAL)
  // The origins to pick from (role "keyPair"): the model object stays, its rows change.
  Q_PROPERTY(QVariant originModel READ getOriginModel NOTIFY originModelChanged FINAL)
  // The popup's one selected origin: another origin is copied into it, so QML follows
  // the item's own signals.
  Q_PROPERTY(QVariant selectedOrigin READ getSelectedOriginAsVariant CONSTANT FINAL)
  // The model object stays; its rows change.
  Q_PROPERTY(QVariant derivedAddressModel READ getDerivedAddressModel CONSTANT FINAL)
  Q_PROPERTY(QVariant selectedDerivedAddress READ getSelectedDerivedAddressVariant NOTIFY selectedDerivedAddressChanged FINAL)
  Q_PROPERTY(QVariant watchOnlyAccAddress READ getWatchOnlyAccAddressVariant NOTIFY watchOnlyAccAddressChanged FINAL)
  Q_PROPERTY(QVariant privateKeyAccAddress READ getPrivateKeyAccAddressVariant NOTIFY privateKeyAccAddressChanged FINAL)
  Q_PROPERTY(bool actionAuthenticated READ getActionAuthenticated WRITE setActionAuthenticated NOTIFY
                 actionAuthenticatedChanged FINAL)
  // Whether the details (activity, already an account) of the shown addresses are
  // being asked for; the answers update the rows and the single items.
  Q_PROPERTY(bool scanningForActivityIsOngoing READ getScanningForActivityIsOngoing WRITE
                 setScanningForActivityIsOngoing NOTIFY scanningForActivityChanged FINAL)
  Q_PROPERTY(QString accountName READ getAccountName WRITE setAccountName NOTIFY accountNameChanged FINAL)
  Q_PROPERTY(QString newKeyPairName READ getNewKeyPairName WRITE setNewKeyPairName NOTIFY newKeyPairNameChanged FINAL)
  Q_PROPERTY(QString selectedEmoji READ getSelectedEmoji WRITE setSelectedEmoji NOTIFY selectedEmojiChanged FINAL)
  Q_PROPERTY(QString selectedColorId READ getSelectedColorId WRITE setSelectedColorId NOTIFY selectedColorIdChanged FINAL)
  // Set as given: a new path's addresses are fetched by changeDerivationPath, not here.
  Q_PROPERTY(QString derivationPath READ getDerivationPath WRITE setDerivationPath NOTIFY derivationPathChanged FINAL)
  Q_PROPERTY(QString suggestedDerivationPath READ getSuggestedDerivationPath NOTIFY suggestedDerivationPathChanged FINAL)
  // Why the last confirmation failed, in words for the person; empty when nothing
  // failed. The popup's own addition, after everything QML's other screens know.
  Q_PROPERTY(QString storeError READ getStoreError NOTIFY storeErrorChanged FINAL)

 public:
  explicit View(QObject* parent = nullptr);
  ~View() override;

  StateWrapper& stateWrapper() { return *m_stateWrapper; }
  // The wrapper's setState: every change is announced.
  void setCurrentState(StatePtr state) { m_stateWrapper->setState(std::move(state)); }
  StatePtr currentState() const { return m_stateWrapper->state(); }
  // The module the popup's actions go to; none until the module sets itself.
  void setDelegate(AccessInterface* delegate) { m_delegate = delegate; }
  // Announced every time, also when unchanged.
  void setSuggestedDerivationPath(const QString& path);
  // Why the last confirmation failed, for the popup to show; empty clears it.
  void setStoreError(const QString& error);
  QString getStoreError() const { return m_storeError; }
  // Set and announced every time.
  void setEditMode(bool editMode);
  void setDisablePopup(bool disable);
  // The origin model's rows replaced (one reset), then originModelChanged.
  void setOriginModelItems(const std::vector<shared_models::KeyPairItemPtr>& items);
  // Copies the item into the popup's selected origin; the item announces each value,
  // the view nothing.
  void setSelectedOrigin(const shared_models::KeyPairItem& item);
  // Each copies the item into the popup's own one and announces it.
  void setSelectedDerivedAddress(const shared_models::DerivedAddressItem& item);
  void setPrivateKeyAccAddress(const shared_models::DerivedAddressItem& item);
  void setWatchOnlyAccAddress(const shared_models::DerivedAddressItem& item);
  void setStoredValues(const QString& name, const QString& colorId, const QString& emoji);
  // Tells QML that the card keypair's extended public key is unknown: no address of
  // it can be derived here.
  void sendXpubMissingForSelectedOrigin(const QString& keypairName);

  const shared_models::KeyPairModel& originModel() const { return *m_originModel; }
  // An empty item (pair type -1, no key UID) until an origin is selected.
  const shared_models::KeyPairItem& selectedOrigin() const { return *m_selectedOrigin; }
  const shared_models::DerivedAddressItem& selectedDerivedAddress() const { return *m_selectedDerivedAddress; }
  const shared_models::DerivedAddressItem& privateKeyAccAddress() const { return *m_privateKeyAccAddress; }
  const shared_models::DerivedAddressItem& watchOnlyAccAddress() const { return *m_watchOnlyAccAddress; }
  // The addresses of a path that ends in "/", one per index.
  shared_models::DerivedAddressModel& derivedAddressModel() { return *m_derivedAddressModel; }
  const shared_models::DerivedAddressModel& derivedAddressModel() const { return *m_derivedAddressModel; }

 signals:
  void editModeChanged();
  void disablePopupChanged();
  void originModelChanged();
  void selectedDerivedAddressChanged();
  void watchOnlyAccAddressChanged();
  void privateKeyAccAddressChanged();
  void actionAuthenticatedChanged();
  void scanningForActivityChanged();
  void accountNameChanged();
  void newKeyPairNameChanged();
  void selectedEmojiChanged();
  void selectedColorIdChanged();
  void derivationPathChanged();
  void suggestedDerivationPathChanged();
  // The popup asks the user for the password of the selected origin's keys and
  // answers with authenticationCompleted; the key UID is always empty here.
  void authenticationRequested(const QString& keyUid);
  void xpubMissingForSelectedOrigin(const QString& keypairName);
  void storeErrorChanged();

  // The slots in the order QML's tools know them.
 public slots:
  // The wrapper's actions, queued: each runs after the QML call that pressed it.
  void onBackActionClicked();
  void onCancelActionClicked();
  void onPrimaryActionClicked();
  void onSecondaryActionClicked();
  void onTertiaryActionClicked();
  void onQuaternaryActionClicked();
  QVariant getCurrentState() const;
  bool getEditMode() const;
  bool getDisablePopup() const;
  // The recovery phrase of the keypair being made or imported: shown to the user
  // while the popup walks a new phrase's steps.
  QString getSeedPhrase() const;
  QVariant getOriginModel() const;
  QVariant getSelectedOriginAsVariant() const;
  QVariant getDerivedAddressModel() const;
  QVariant getSelectedDerivedAddressVariant() const;
  QVariant getWatchOnlyAccAddressVariant() const;
  QVariant getPrivateKeyAccAddressVariant() const;
  bool getActionAuthenticated() const;
  // Announced every time, also when unchanged.
  void setActionAuthenticated(bool value);
  bool getScanningForActivityIsOngoing() const;
  // Announced every time, also when unchanged.
  void setScanningForActivityIsOngoing(bool value);
  // These setters announce only a change.
  void setAccountName(const QString& value);
  QString getAccountName() const;
  void setNewKeyPairName(const QString& value);
  QString getNewKeyPairName() const;
  void setSelectedEmoji(const QString& value);
  QString getSelectedEmoji() const;
  void setSelectedColorId(const QString& value);
  QString getSelectedColorId() const;
  QString getStoredAccountName() const;
  QString getStoredSelectedEmoji() const;
  QString getStoredSelectedColorId() const;
  QString getDerivationPath() const;
  void setDerivationPath(const QString& value);
  QString getSuggestedDerivationPath() const;

  // The popup's actions, handed to the module.
  void changeSelectedOrigin(const QString& keyUid);
  void changeDerivationPath(const QString& path);
  // Picks an address of the list, which sets the path to its own.
  void changeSelectedDerivedAddress(const QString& address);
  void changeWatchOnlyAccountAddress(const QString& address);
  void changePrivateKey(const QString& privateKey);
  void changeSeedPhrase(const QString& seedPhrase);
  // Whether the wallet lacks the keypair of the phrase's account (the words are not
  // checked).
  bool validSeedPhrase(const QString& seedPhrase) const;
  void resetDerivationPath();
  // Asks for the password so that the path's addresses can be derived before confirming.
  void authenticateForEditingDerivationPath();
  // The answer to authenticationRequested; a card's PIN is not used by this popup.
  void authenticationCompleted(const QString& password, const QString& pin, const QString& keyUid);
  void startScanningForActivity();
  bool isChecksumValidForAddress(const QString& address) const;
  // How many more accounts, keypairs and watch-only addresses the wallet takes.
  qlonglong remainingAccountCapacity() const;
  qlonglong remainingKeypairCapacity() const;
  qlonglong remainingWatchOnlyAccountCapacity() const;

 private:
  AccessInterface* m_delegate = nullptr;
  std::unique_ptr<StateWrapper> m_stateWrapper;
  QVariant m_stateWrapperVariant;
  bool m_editMode = false;
  bool m_disablePopup = false;
  const std::unique_ptr<shared_models::KeyPairModel> m_originModel;
  const shared_models::KeyPairItemPtr m_selectedOrigin;
  const shared_models::DerivedAddressItemPtr m_selectedDerivedAddress;
  const shared_models::DerivedAddressItemPtr m_privateKeyAccAddress;
  const shared_models::DerivedAddressItemPtr m_watchOnlyAccAddress;
  QString m_derivationPath;
  QString m_suggestedDerivationPath;
  QString m_storeError;
  QString m_accountName;
  QString m_selectedColorId;
  QString m_selectedEmoji;
  QString m_storedAccountName;
  QString m_storedColorId;
  QString m_storedEmoji;
  QString m_newKeyPairName;
  bool m_actionAuthenticated = false;
  bool m_scanningForActivityIsOngoing = false;
  const std::unique_ptr<shared_models::DerivedAddressModel> m_derivedAddressModel;
};

}  // namespace add_account
