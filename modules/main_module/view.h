// The logged-in window's face to QML (QML: mainModule): the sections, the active
// section, the loaded and online flags, and the slots that switch sections.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace bridge {
// Forward declarations are enough for the pointers and references used here. Code that calls into
// viewModel() or activeSectionDetails() has to include the full headers itself.
class SectionDetails;
class SectionModel;
}  // namespace bridge

namespace main_module {

class AccessInterface;
class EphemeralNotificationModel;

// The property getters are also public slots, so QML can read them as properties or call them as
// functions. A binding runs again when the property's NOTIFY signal is emitted, so a value that
// comes from the delegate, such as appNetworkId, needs its signal emitted whenever the module's
// answer changes.
class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool mainLoaded READ getMainLoaded NOTIFY mainLoadedChanged FINAL)
  Q_PROPERTY(qlonglong appNetworkId READ getAppNetworkId NOTIFY appNetworkChanged FINAL)
  Q_PROPERTY(QVariant sectionsModel READ getModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(QVariant ephemeralNotificationModel READ getEphemeralNotificationModel NOTIFY
                 ephemeralNotificationModelChanged FINAL)
  Q_PROPERTY(bool isMessagingNetworkConnected READ isMessagingNetworkConnected FINAL)
  Q_PROPERTY(QVariant activeSection READ getActiveSection NOTIFY activeSectionChanged FINAL)
  Q_PROPERTY(bool sectionsLoaded READ getSectionsLoaded NOTIFY sectionsLoadedChanged FINAL)
  Q_PROPERTY(QVariant appSearchModule READ getAppSearchModule CONSTANT FINAL)
  Q_PROPERTY(bool isOnline READ isConnected NOTIFY onlineStatusChanged FINAL)
  Q_PROPERTY(bool notificationAvailable READ notificationAvailable NOTIFY notificationAvailableChanged FINAL)
  Q_PROPERTY(QVariant authenticationModule READ getAuthenticationModule NOTIFY authenticationModuleChanged FINAL)
  Q_PROPERTY(QVariant signingModule READ getSigningModule NOTIFY signingModuleChanged FINAL)
  Q_PROPERTY(QVariant quilletManagementModule READ getQuilletManagementModule NOTIFY
                 quilletManagementModuleChanged FINAL)

 public:
  // Without a delegate the section slots do nothing.
  explicit View(AccessInterface* delegate = nullptr, QObject* parent = nullptr);
  ~View() override;

  // The reference is valid as long as the view lives, and the view keeps ownership. Although the
  // method is const, the model it returns can be changed; row changes go through the model itself,
  // since sectionsModel stays the same object.
  bridge::SectionModel& viewModel() const { return *m_sectionsModel; }
  bridge::SectionDetails& activeSectionDetails() const { return *m_activeSection; }
  EphemeralNotificationModel& viewEphemeralNotificationModel() const { return *m_ephemeralNotificationModel; }

  // Sets the flag once; later calls emit nothing.
  void setMainLoaded();
  // Emits sectionsLoadedChanged on every call.
  void setSectionsLoaded();
  // Emits when the value differs from the stored one, so callers may report the same state
  // repeatedly.
  void setNotificationAvailable(bool value);
  void setConnected(bool value);

 signals:
  // The view's own setters emit mainLoadedChanged, sectionsLoadedChanged, onlineStatusChanged and
  // notificationAvailableChanged. The view emits none of the others itself; Qt signals are public,
  // so code holding the view can raise them.
  void mainLoadedChanged();
  void appNetworkChanged();
  void modelChanged();
  void ephemeralNotificationModelChanged();
  void closePopupsRequested();
  void playNotificationSound();
  void openStoreToKeychainPopup();
  void mailserverWorking();
  void mailserverNotWorking();
  void messagingNetworkConnected();
  void messagingNetworkDisconnected();
  void displayWindowsOsNotification(const QString& title, const QString& message);
  void activeSectionChanged();
  void sectionsLoadedChanged();
  // Carries a uuid, as resolveENS does, so that QML can match an answer to its own request when
  // several are under way.
  void resolvedENS(const QString& resolvedPubKey, const QString& resolvedAddress, const QString& uuid);
  void openActivityCenter(qlonglong group);
  void openCommunityMembershipRequestsView(const QString& sectionId);
  // This NOTIFY signal carries the new value, so a handler need not read isOnline back.
  void onlineStatusChanged(bool connected);
  void notificationAvailableChanged();
  void displayUserProfile(const QString& publicKey);
  void authenticationModuleChanged();
  void signingModuleChanged();
  void quilletManagementModuleChanged();
  void showToastAccountAdded(const QString& name);
  void showToastAccountRemoved(const QString& name);
  void showToastKeypairRenamed(const QString& oldName, const QString& newName);
  void showNetworkEndpointUpdated(const QString& name, bool isTest);
  void showToastKeypairRemoved(const QString& keypairName);
  void showToastKeypairsImported(const QString& keypairName, qlonglong keypairsCount, const QString& error);
  void showToastPairingFallbackCompleted();
  // First half of a round trip: the signal asks QML for the credential, and
  // requestGetCredentialFromKeychainResult brings back success and secret. The reply carries no
  // key, so the module has to know which request it answers.
  void requestGetCredentialFromKeychain(const QString& key);
  // Answered by credentialStoredToKeychainResult, which reports success alone and names no key.
  void requestStoreCredentialToKeychain(const QString& key, const QString& password);
  // The 38 arguments follow the order of TransactionToast's fields. Many neighbours are QString,
  // so two swapped arguments still compile; change the struct, this list and the emitting call
  // together. QML handlers can refer to the parameters by name, so renaming one can break them
  // without a build error.
  void showTransactionToast(const QString& uuid, qlonglong txType, qlonglong fromChainId, qlonglong toChainId,
                            const QString& fromAddr, const QString& fromName, const QString& toAddr,
                            const QString& toName, const QString& txToAddr, const QString& txToName,
                            const QString& txHash, bool approvalTx, const QString& fromAmount,
                            const QString& toAmount, const QString& fromAsset, const QString& toAsset,
                            const QString& username, const QString& publicKey, const QString& packId,
                            const QString& communityId, const QString& communityName,
                            qlonglong communityInvolvedTokens, const QString& communityTotalAmount,
                            const QString& communityAmount1, bool communityAmountInfinite1,
                            const QString& communityAssetName1, qlonglong communityAssetDecimals1,
                            const QString& communityAmount2, bool communityAmountInfinite2,
                            const QString& communityAssetName2, qlonglong communityAssetDecimals2,
                            const QString& communityInvolvedAddress, qlonglong communityNubmerOfInvolvedAddresses,
                            const QString& communityOwnerTokenName, const QString& communityMasterTokenName,
                            const QString& communityDeployedTokenName, const QString& status,
                            const QString& error);
  void newsFeedEphemeralNotification(const QString& newsTitle, const QString& notificationId);
  void communityMemberStatusEphemeralNotification(const QString& communityName, const QString& memberName,
                                                  qlonglong membershipState);
  void openUrl(const QString& url);
  void navigateToMessageDetails();
  void navigateToMessageList();
  void wcLinkActivated(const QString& url);
  // QML reports the flow's progress back through profileMigrationFlowOpened and
  // profileMigrationFlowClosed.
  void profileMigrationFlowRequested(bool migrateToQuillet);

 public slots:
  bool getMainLoaded() const;
  // Asked from the module on each read and not cached here; 0 when there is no delegate.
  qlonglong getAppNetworkId() const;
  QVariant getModel() const;
  QVariant getEphemeralNotificationModel() const;
  void displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                    const QString& icon, const QString& iconColor, bool loading,
                                    qlonglong ephNotifType, qlonglong actionType, const QString& actionData,
                                    const QString& url);
  // The id is the banner's timestamp text.
  void removeEphemeralNotification(const QString& id);
  void ephemeralNotificationClicked(const QString& id);
  // The property has no NOTIFY signal, so QML reads it on demand; false without a delegate.
  bool isMessagingNetworkConnected() const;
  // The variant holds the same details object for the view's whole life, so a change of section
  // shows in that object's contents and not in a new pointer.
  QVariant getActiveSection() const;
  // The nth section whose enabled flag is set, counting from 0 (Ctrl+1 is 0).
  void setNthEnabledSectionActive(qlonglong nth);
  // The id goes to the module unchecked, so what an unknown id does is decided there.
  void setActiveSectionById(const QString& sectionId);
  void sectionTransitionSettled();
  void setActiveSectionBySectionType(qlonglong sectionType);
  void switchTo(const QString& sectionId, const QString& chatId);
  // The number is handed on as it came; giving it a meaning or refusing it is up to the module.
  void setCurrentUserStatus(qlonglong status);
  bool getSectionsLoaded() const;
  // Call this immediately before getCommunitySectionModule. The id is held in one field, so pairs
  // of calls for two communities must not be interleaved.
  void prepareCommunitySectionModuleForCommunityId(const QString& communityId);
  // The module of the community prepared just before; the prepared id serves one call.
  QVariant getCommunitySectionModule();
  QVariant getChatSectionModule() const;
  // The property is declared CONSTANT, so QML does not expect it to change: the module has to
  // answer with the same object from the first read on.
  QVariant getAppSearchModule() const;
  QString getOwnerTokenAsJson(const QString& communityId) const;
  bool isEnsVerified(const QString& publicKey) const;
  void resolveENS(const QString& ensName, const QString& uuid);
  bool isConnected() const;
  bool notificationAvailable() const;
  // The authentication, signing and quillet management modules share one pattern of prepare, get
  // and destroy. The getter asks the module on every read, so after a prepare or destroy QML needs
  // the matching changed signal to read the property again.
  void prepareAuthenticationModule();
  void destroyAuthenticationModule();
  QVariant getAuthenticationModule() const;
  void prepareSigningModule();
  void destroySigningModule();
  QVariant getSigningModule() const;
  void prepareQuilletManagementModule();
  void destroyQuilletManagementModule();
  QVariant getQuilletManagementModule() const;
  void activateVeltrixDeepLink(const QString& veltrixDeepLink);
  void windowActivated();
  void windowDeactivated();
  // Passes the report to the module and leaves isOnline alone; that flag moves when setConnected
  // is called.
  void connectionChange(const QString& connectionType, bool isExpensive, bool isOnline);
  void setCommunityIdToSpectate(const QString& communityId);
  void addressWasShown(const QString& address);
  // The chain id goes with the address because the same contract address can exist on several
  // chains.
  void startTokenHoldersManagement(const QString& communityId, qlonglong chainId, const QString& contractAddress);
  void stopTokenHoldersManagement();
  void profileMigrationFlowOpened();
  void profileMigrationFlowClosed();
  void checkProfileMigrationNeeded();
  void loadMembersForSectionId(const QString& communityId);
  void requestGetCredentialFromKeychainResult(bool success, const QString& secret);
  void credentialStoredToKeychainResult(bool success);
  void signOutAndQuit();
  // Creates a community owned by the user; its section opens when it arrives.
  void createCommunity(const QString& name, const QString& description, const QString& introMessage,
                       const QString& outroMessage, qlonglong access, const QString& color);
  // A transaction toast's amount in its token's units with the symbol ("0.5 ETH"): the
  // toast's values carry base units and no decimals.
  QString transactionAmountText(qlonglong chainId, const QString& asset, const QString& amount) const;

 private:
  // Not owned, set in the constructor and possibly null, so every use checks it first. It has to
  // stay valid for as long as QML can call the slots.
  AccessInterface* m_delegate;
  // Members are initialised in the order declared here, and each variant is built from the pointer
  // above it. Moving a variant before its pointer would wrap an uninitialised value.
  bridge::SectionModel* m_sectionsModel;
  QVariant m_sectionsModelVariant;
  // Starts as offline, so QML reads false until the first setConnected(true).
  bool m_isConnected = false;
  bool m_sectionsLoaded = false;
  bool m_notificationAvailable = false;
  bridge::SectionDetails* m_activeSection;
  QVariant m_activeSectionVariant;
  EphemeralNotificationModel* m_ephemeralNotificationModel;
  QVariant m_ephemeralNotificationModelVariant;
  // Holds an id between the prepare call and the next getCommunitySectionModule, and is empty
  // otherwise.
  QString m_preparedCommunityId;
  bool m_mainLoaded = false;
};

}  // namespace main_module
