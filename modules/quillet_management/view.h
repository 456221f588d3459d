// The card-management dialogs' face to QML (QML: mainModule.quilletManagementModule,
// or onboardingModule.quilletModule before a profile is open): the state of the
// Quillet card in the reader, its PIN and PUK counters, slots and metadata, the card
// flows' starts and one success or error signal at each flow's end.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>

#include "qml_bridge/bridge_object.h"

namespace shared_models {
// Forward declarations are enough for the pointers and references below. The destructor is defined
// in the source file, where KeyPairModel is complete, because a unique_ptr cannot delete an
// incomplete type.
class KeyPairItem;
class KeyPairModel;
}  // namespace shared_models

namespace quillet_management {

class AccessInterface;

// Properties are read through the public slots, so QML can use keyUid or call getKeyUid() and get
// the same field. No property has a WRITE part, and the setters are plain methods rather than
// slots, so the state changes only from C++. QML acts on the module through the start slots
// instead.
class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant keyPairModel READ getKeyPairModel NOTIFY keyPairModelChanged FINAL)
  Q_PROPERTY(QVariant keyPairItem READ getKeyPairItem NOTIFY notifyKeyPairItemChanged FINAL)
  Q_PROPERTY(QString quilletState READ getQuilletState NOTIFY quilletStateChanged FINAL)
  Q_PROPERTY(bool quilletStatusAvailable READ getQuilletStatusAvailable NOTIFY quilletStatusAvailableChanged FINAL)
  Q_PROPERTY(qlonglong remainingPinAttempts READ getRemainingPinAttempts NOTIFY remainingPinAttemptsChanged FINAL)
  Q_PROPERTY(qlonglong remainingPukAttempts READ getRemainingPukAttempts NOTIFY remainingPukAttemptsChanged FINAL)
  Q_PROPERTY(qlonglong availableSlots READ getAvailableSlots NOTIFY availableSlotsChanged FINAL)
  Q_PROPERTY(QString quilletUid READ getQuilletUid NOTIFY quilletUidChanged FINAL)
  Q_PROPERTY(QString keyUid READ getKeyUid NOTIFY keyUidChanged FINAL)
  Q_PROPERTY(QString cardMetadataName READ getCardMetadataName NOTIFY cardMetadataNameChanged FINAL)
  Q_PROPERTY(QString cardMetadataWalletAccountsJson READ getCardMetadataWalletAccountsJson NOTIFY
                 cardMetadataWalletAccountsJsonChanged FINAL)
  // Whether the app knows the keypair the card in the reader holds, and whether it keeps
  // that keypair on a card (both false while the card holds none).
  Q_PROPERTY(bool cardKeypairKnown READ getCardKeypairKnown NOTIFY cardKeypairChanged FINAL)
  Q_PROPERTY(bool cardKeypairOnCard READ getCardKeypairOnCard NOTIFY cardKeypairChanged FINAL)

 public:
  // Keeps a reference to the delegate without owning it; parent is the usual QObject parent and
  // may be null.
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // The counters and the state announce only a change; the card's identity and
  // metadata are announced on every report, as the dialogs refresh on them.
  void setQuilletState(const QString& state);
  void setQuilletStatusAvailable(bool available);
  // The count is stored as given, with no range check.
  void setRemainingPinAttempts(qlonglong attempts);
  void setRemainingPukAttempts(qlonglong attempts);
  void setAvailableSlots(qlonglong count);
  void setQuilletUid(const QString& uid);
  void setKeyUid(const QString& keyUid);
  void setCardMetadataName(const QString& name);
  // The text is stored unparsed, so a caller has to pass valid JSON if the readers are to parse
  // it.
  void setCardMetadataWalletAccountsJson(const QString& json);
  // Announces only a change of either.
  void setCardKeypair(bool known, bool onCard);
  // Makes the model on first use; announces keyPairModelChanged on every call.
  void setKeyPairModelItems(const std::vector<std::shared_ptr<shared_models::KeyPairItem>>& items);

  // Gives C++ callers the very object QML holds. A const view still hands out a changeable item,
  // since the constness of the shared_ptr does not reach what it points to. Changing the item this
  // way does not emit notifyKeyPairItemChanged.
  shared_models::KeyPairItem& keyPairItem() const { return *m_keyPairItem; }

 signals:
  // This signal has no error counterpart, unlike the pairs that follow.
  void quilletInteractionSuccessfullyCompleted();
  void quilletGetMetadataSuccess();
  void quilletGetMetadataError(const QString& error);
  void quilletFactoryResetSuccess();
  void quilletFactoryResetError(const QString& error);
  void quilletImportKeyPairSuccess();
  void quilletImportKeyPairError(const QString& error);
  void quilletMoveKeyPairSuccess();
  void quilletMoveKeyPairError(const QString& error);
  void quilletMoveProfileKeyPairSuccess();
  void quilletMoveProfileKeyPairError(const QString& error);
  void quilletAddKeyPairSuccess();
  void quilletAddKeyPairError(const QString& error);
  void stopUsingQuilletForKeyPairSuccess();
  void stopUsingQuilletForKeyPairError(const QString& error);
  void stopUsingQuilletForProfileKeyPairSuccess();
  void stopUsingQuilletForProfileKeyPairError(const QString& error);
  void quilletChangePinSuccess();
  void quilletChangePinError(const QString& error);
  void quilletChangePukSuccess();
  void quilletChangePukError(const QString& error);
  void quilletRenameSuccess();
  void quilletRenameError(const QString& error);
  // There are two ways to start an unblock, by PUK and by recovery phrase, but one pair of outcome
  // signals, so a listener cannot tell from the signal which one ended.
  void quilletUnblockSuccess();
  void quilletUnblockError(const QString& error);
  // The one success signal that carries data, as JSON text for the receiver to parse.
  void quilletAsyncLoginSuccess(const QString& dataJson);
  void quilletAsyncLoginError(const QString& error);
  // Tells QML to read the variant again. After the first call the object inside it is the same one
  // with new items.
  void keyPairModelChanged();
  // The name departs from the pattern of the other change signals; the NOTIFY part of keyPairItem
  // has to spell it the same way.
  void notifyKeyPairItemChanged();
  void quilletStateChanged();
  void quilletStatusAvailableChanged();
  void remainingPinAttemptsChanged();
  void remainingPukAttemptsChanged();
  void availableSlotsChanged();
  void quilletUidChanged();
  void keyUidChanged();
  void cardMetadataNameChanged();
  void cardMetadataWalletAccountsJsonChanged();
  // Serves both cardKeypairKnown and cardKeypairOnCard, so QML reads both again when either
  // changes.
  void cardKeypairChanged();

 public slots:
  // QML calls these slots by name and position. A renamed slot or reordered string arguments would
  // still build here and go wrong only at run time.
  void stopQuilletAction();
  void startGetMetadata(const QString& pin, const QString& pairingPassword);
  void startFactoryReset(const QString& quilletUid);
  void startChangeQuilletPIN(const QString& currentPin, const QString& newPin, const QString& pairingPassword);
  void startChangeQuilletPUK(const QString& currentPin, const QString& newPuk, const QString& pairingPassword);
  void startRenameQuillet(const QString& currentPin, const QString& newName, const QString& metadataAccountsJson,
                          const QString& pairingPassword);
  void startUnblockQuilletUsingPuk(const QString& newPin, const QString& puk, const QString& pairingPassword);
  // Takes metadata but no pairing password, unlike the unblock by PUK.
  void startUnblockQuilletUsingRecoveryPhrase(const QString& newPin, const QString& seedPhrase,
                                              const QString& metadataName, const QString& metadataAccountsJson);
  void startAsyncLogin(const QString& keyUid, const QString& pin, bool generateXPub, const QString& pairingPassword);
  QVariant getKeyPairModel() const;
  void populateKeyPairModel();
  // The queries answered by the delegate are non-const, while the readers of the view's own fields
  // are const.
  QString getKeyUidForSeedPhrase(const QString& seedPhrase);
  bool isKnownKeyUid(const QString& keyUid);
  bool isKeypairMigratedToColdWallet(const QString& keyUid);
  QString getKeyPairNameForKeyUid(const QString& keyUid);
  QString getKeyPairAccountPathsJsonForKeyUid(const QString& keyUid);
  void startImportingKeyPair(const QString& pin, const QString& seedPhrase, const QString& metadataName,
                             const QString& metadataAccounts);
  QString generateMnemonic();
  void startMigratingNonProfileKeypairToQuillet(const QString& password, const QString& pin,
                                                const QString& seedPhrase);
  bool isMnemonicBackedUp();
  QString getMnemonic();
  void startMigratingProfileKeypairToQuillet(const QString& password, const QString& pin, const QString& seedPhrase);
  void startMigratingProfileKeypairUsingExistingQuillet(const QString& password, const QString& pin,
                                                        const QString& seedPhrase, const QString& pairingPassword);
  // The PIN comes first and the key UID second, the reverse of startAsyncLogin.
  void startAddingKeyPairToVeltrixFromQuillet(const QString& pin, const QString& keyUid, const QString& metadataName,
                                              const QString& metadataAccounts, const QString& pairingPassword);
  void startStopUsingQuilletForKeyPair(const QString& keyUid, const QString& seedPhrase, const QString& newPassword);
  void startStopUsingQuilletForProfileKeyPair(const QString& seedPhrase, const QString& newPassword);
  qlonglong remainingKeypairCapacity();
  qlonglong remainingAccountCapacity();
  QVariant getKeyPairItem() const;
  void resolveKeyPairItemForKeyUid(const QString& keyUid);
  QString getQuilletState() const;
  bool getQuilletStatusAvailable() const;
  qlonglong getRemainingPinAttempts() const;
  qlonglong getRemainingPukAttempts() const;
  qlonglong getAvailableSlots() const;
  QString getQuilletUid() const;
  QString getKeyUid() const;
  QString getCardMetadataName() const;
  QString getCardMetadataWalletAccountsJson() const;
  bool getCardKeypairKnown() const;
  bool getCardKeypairOnCard() const;

 private:
  // Not owned; it has to stay alive as long as QML can call the slots.
  AccessInterface& m_delegate;
  // Empty until the first setQuilletState call, and setting an empty state before then announces
  // nothing.
  QString m_quilletState;
  bool m_quilletStatusAvailable = false;
  // A count of 0 can mean that none are left or that nothing has been reported yet; the field
  // alone does not tell which.
  qlonglong m_remainingPinAttempts = 0;
  qlonglong m_remainingPukAttempts = 0;
  qlonglong m_availableSlots = 0;
  QString m_quilletUid;
  QString m_keyUid;
  QString m_cardMetadataName;
  // Starts as an empty JSON array rather than an empty string, which a JSON parser would reject.
  QString m_cardMetadataWalletAccountsJson = QStringLiteral("[]");
  bool m_cardKeypairKnown = false;
  bool m_cardKeypairOnCard = false;
  // Null until the first setKeyPairModelItems call, then kept until the view is destroyed.
  std::unique_ptr<shared_models::KeyPairModel> m_keyPairModel;
  // Holds a bare pointer to the model, so the two have to be set and cleared together.
  QVariant m_keyPairModelVariant;
  // Has to stay declared before m_keyPairItemVariant, whose initialiser takes its pointer. The
  // object is changed in place and not replaced, since QML keeps that pointer.
  std::shared_ptr<shared_models::KeyPairItem> m_keyPairItem;
  QVariant m_keyPairItemVariant;
};

}  // namespace quillet_management
