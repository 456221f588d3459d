// The profile page's face to QML (QML: profileSectionModule.profileModule): the bio,
// the identity save (display name, bio, picture) and the showcase (five lists, their
// save and the backend's limits), each save's outcome arriving as one of two signals.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace profile_section::profile {

class Module;
class ShowcasePreferencesGenericModel;
class ShowcasePreferencesSocialLinkModel;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString bio READ getBio NOTIFY bioChanged FINAL)
  Q_PROPERTY(QVariant showcasePreferencesCommunitiesModel READ getShowcasePreferencesCommunitiesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcasePreferencesAccountsModel READ getShowcasePreferencesAccountsModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcasePreferencesCollectiblesModel READ getShowcasePreferencesCollectiblesModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcasePreferencesAssetsModel READ getShowcasePreferencesAssetsModel CONSTANT FINAL)
  Q_PROPERTY(QVariant showcasePreferencesSocialLinksModel READ getShowcasePreferencesSocialLinksModel CONSTANT FINAL)
  // Whether a load of the saved showcase has answered, so that the five lists hold it:
  // until then a save would replace what is saved with what the page knows, nothing.
  Q_PROPERTY(bool showcasePreferencesLoaded READ getShowcasePreferencesLoaded NOTIFY showcasePreferencesLoadedChanged FINAL)
  // Whether the last load of the saved showcase failed, with none asked for since: a
  // page still waiting on its first load offers to load again.
  Q_PROPERTY(bool showcasePreferencesLoadFailed READ getShowcasePreferencesLoadFailed
                 NOTIFY showcasePreferencesLoadFailedChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);
  ~View() override;

  // Tells the module that its view is there.
  void load();

  ShowcasePreferencesGenericModel& communitiesModel() const { return *m_communities; }
  ShowcasePreferencesGenericModel& accountsModel() const { return *m_accounts; }
  ShowcasePreferencesGenericModel& collectiblesModel() const { return *m_collectibles; }
  ShowcasePreferencesGenericModel& assetsModel() const { return *m_assets; }
  ShowcasePreferencesSocialLinkModel& socialLinksModel() const { return *m_socialLinks; }

 signals:
  void bioChanged();
  void profileIdentitySaveSucceeded();
  void profileIdentitySaveFailed();
  void profileShowcasePreferencesSaveSucceeded();
  void profileShowcasePreferencesSaveFailed();
  void showcasePreferencesLoadedChanged();
  void showcasePreferencesLoadFailedChanged();

 public slots:
  QString getBio() const;
  QVariant getShowcasePreferencesCommunitiesModel() const;
  QVariant getShowcasePreferencesAccountsModel() const;
  QVariant getShowcasePreferencesCollectiblesModel() const;
  QVariant getShowcasePreferencesAssetsModel() const;
  QVariant getShowcasePreferencesSocialLinksModel() const;
  // `profileDataChanges` as identity_changes.h describes; a text that is not JSON sends
  // nothing and is answered by neither result signal.
  void saveProfileIdentityChanges(const QString& profileDataChanges);
  // `profileData` as showcase_changes.h describes; a text that does not decode starts
  // nothing and is answered by neither result signal.
  void saveProfileShowcasePreferences(const QString& profileData);
  qlonglong getProfileShowcaseSocialLinksLimit() const;
  qlonglong getProfileShowcaseEntriesLimit() const;
  // Loads the saved showcase (again); the five lists are refilled when it answers.
  void requestProfileShowcasePreferences();
  // The page's own: whether a load of the saved showcase has answered, and whether the
  // last one failed.
  bool getShowcasePreferencesLoaded() const;
  bool getShowcasePreferencesLoadFailed() const;
  // The showcase keys of a held community token, "<chain id>+<contract address>" for
  // each chain it is held on: the wallet's assets list knows it only by its group key.
  QStringList communityTokenShowcaseKeys(const QString& groupKey) const;

 private:
  Module& m_delegate;
  ShowcasePreferencesGenericModel* m_communities;
  QVariant m_communitiesVariant;
  ShowcasePreferencesGenericModel* m_accounts;
  QVariant m_accountsVariant;
  ShowcasePreferencesGenericModel* m_collectibles;
  QVariant m_collectiblesVariant;
  ShowcasePreferencesGenericModel* m_assets;
  QVariant m_assetsVariant;
  ShowcasePreferencesSocialLinkModel* m_socialLinks;
  QVariant m_socialLinksVariant;
};

}  // namespace profile_section::profile
