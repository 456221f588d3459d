// The contacts page's face to QML (QML: profileSectionModule.contactsModule): the list of
// the people the user knows (`contactsModel`: contacts, requests both ways, blocked
// people), the operations on one of them, and the profile showcase of the contact shown
// (five models of what they chose to show, and their collectibles). Every slot goes to
// the module; the operations answer only through the model, the signals below and, when
// one fails, `contactOperationFailed`.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace bridge { class UserModel; }

namespace profile_contacts {

class AccessInterface;
class ShowcaseContactAccountModel;
class ShowcaseContactGenericModel;
class ShowcaseContactSocialLinkModel;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QVariant contactsModel READ getContactsModel NOTIFY contactsModelChanged FINAL)
  Q_PROPERTY(QVariant showcaseContactCommunitiesModel READ getShowcaseContactCommunitiesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcaseContactAccountsModel READ getShowcaseContactAccountsModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcaseContactCollectiblesModel READ getShowcaseContactCollectiblesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcaseContactAssetsModel READ getShowcaseContactAssetsModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcaseContactSocialLinksModel READ getShowcaseContactSocialLinksModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcaseCollectiblesModel READ getShowcaseCollectiblesModel NOTIFY
                 showcaseCollectiblesModelChanged FINAL)
  Q_PROPERTY(bool showcaseForAContactLoading READ isShowcaseForAContactLoading NOTIFY
                 showcaseForAContactLoadingChanged FINAL)

 public:
  explicit View(AccessInterface& delegate, QObject* parent = nullptr);
  ~View() override;

  // Reports the view loaded to the module.
  void load();

  bridge::UserModel& contactsModel() const { return *m_contactsModel; }
  ShowcaseContactGenericModel& showcaseContactCommunitiesModel() const { return *m_communities; }
  ShowcaseContactAccountModel& showcaseContactAccountsModel() const { return *m_accounts; }
  ShowcaseContactGenericModel& showcaseContactCollectiblesModel() const { return *m_collectibles; }
  ShowcaseContactGenericModel& showcaseContactAssetsModel() const { return *m_assets; }
  ShowcaseContactSocialLinkModel& showcaseContactSocialLinksModel() const { return *m_socialLinks; }

 signals:
  // Never emitted: the model object does not change.
  void contactsModelChanged();
  void contactInfoRequestFinished(const QString& publicKey, bool ok);
  void trustStatusRemoved(const QString& publicKey);
  void contactRemoved(const QString& displayName, bool theyRemovedUs);
  // Never emitted: the collectibles model object does not change.
  void showcaseCollectiblesModelChanged();
  void showcaseForAContactLoadingChanged();
  // The accounts found, as a JSON array.
  void profileShowcaseAccountsByAddressFetched(const QString& accounts);
  // An operation on a person did not go through (logged with its reason); `operation`
  // names the slot.
  void contactOperationFailed(const QString& operation, const QString& publicKey);

 public slots:
  QVariant getContactsModel() const;
  void sendContactRequest(const QString& publicKey, const QString& message);
  void switchToOrCreateOneToOneChat(const QString& publicKey);
  void acceptContactRequest(const QString& publicKey, const QString& contactRequestId);
  void dismissContactRequest(const QString& publicKey, const QString& contactRequestId);
  QString getLatestContactRequestForContactAsJson(const QString& publicKey);
  void changeContactNickname(const QString& publicKey, const QString& nickname);
  void unblockContact(const QString& publicKey);
  void blockContact(const QString& publicKey);
  void removeContact(const QString& publicKey);
  void markAsTrusted(const QString& publicKey);
  void markUntrustworthy(const QString& publicKey);
  void removeTrustStatus(const QString& publicKey);
  QString shareUserUrlWithData(const QString& pubkey);
  QString shareUserUrlWithChatKey(const QString& pubkey);
  QString shareUserUrlWithENS(const QString& pubkey);
  void populateContactDetails(const QString& publicKey);
  void requestContactInfo(const QString& publicKey);
  void onContactInfoRequestFinished(const QString& publicKey, bool ok);
  QVariant getShowcaseContactCommunitiesModel() const;
  QVariant getShowcaseContactAccountsModel() const;
  QVariant getShowcaseContactCollectiblesModel() const;
  QVariant getShowcaseContactAssetsModel() const;
  QVariant getShowcaseContactSocialLinksModel() const;
  QVariant getShowcaseCollectiblesModel() const;
  bool isShowcaseForAContactLoading() const;
  void fetchProfileShowcaseAccountsByAddress(const QString& address);
  void requestProfileShowcase(const QString& publicKey);
  // Empties the five showcase models, each with one reset.
  void clearShowcaseModels();

 private:
  AccessInterface& m_delegate;
  bridge::UserModel* m_contactsModel;
  QVariant m_contactsModelVariant;
  ShowcaseContactGenericModel* m_communities;
  QVariant m_communitiesVariant;
  ShowcaseContactAccountModel* m_accounts;
  QVariant m_accountsVariant;
  ShowcaseContactGenericModel* m_collectibles;
  QVariant m_collectiblesVariant;
  ShowcaseContactGenericModel* m_assets;
  QVariant m_assetsVariant;
  ShowcaseContactSocialLinkModel* m_socialLinks;
  QVariant m_socialLinksVariant;
};

}  // namespace profile_contacts
