/*
 * Stands between QML and the module: its slots convert Qt types to standard ones, forward the call
 * and convert the answer back. It owns the five showcase models, which the module fills and QML
 * reads through variants made once. Outcomes do not come back as return values; the module emits
 * them as signals on this object.
 */
#include "modules/profile_section/profile/view.h"

#include "modules/profile_section/profile/module.h"
#include "modules/profile_section/profile/showcase_preferences_models.h"

namespace profile_section::profile {

namespace {
// The variant holds the pointer, not a copy, so QML sees the very model that the module refills.
QVariant variantOf(QObject* model) { return QVariant::fromValue(model); }
}  // namespace

// Each model is a child of the view and is deleted with it by Qt. Each variant is made from the
// model pointer listed before it, so that pointer must be declared earlier in the class.
View::View(Module& delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_communities(new ShowcasePreferencesGenericModel(this)),
      m_communitiesVariant(variantOf(m_communities)),
      m_accounts(new ShowcasePreferencesGenericModel(this)),
      m_accountsVariant(variantOf(m_accounts)),
      m_collectibles(new ShowcasePreferencesGenericModel(this)),
      m_collectiblesVariant(variantOf(m_collectibles)),
      m_assets(new ShowcasePreferencesGenericModel(this)),
      m_assetsVariant(variantOf(m_assets)),
      m_socialLinks(new ShowcasePreferencesSocialLinkModel(this)),
      m_socialLinksVariant(variantOf(m_socialLinks)) {}

View::~View() = default;

// Tells the module that the view is ready.
void View::load() { m_delegate.viewDidLoad(); }

QString View::getBio() const {
  // Asks the module each time, so a binding read again after bioChanged gets the current text.
  BRIDGE_SLOT { return QString::fromStdString(m_delegate.getBio()); };
}

QVariant View::getShowcasePreferencesCommunitiesModel() const {
  // The same variant is returned at every read, and a refill changes the model behind it, so QML
  // need not fetch the model again.
  BRIDGE_SLOT { return m_communitiesVariant; };
}
QVariant View::getShowcasePreferencesAccountsModel() const {
  BRIDGE_SLOT { return m_accountsVariant; };
}
QVariant View::getShowcasePreferencesCollectiblesModel() const {
  BRIDGE_SLOT { return m_collectiblesVariant; };
}
QVariant View::getShowcasePreferencesAssetsModel() const {
  BRIDGE_SLOT { return m_assetsVariant; };
}
QVariant View::getShowcasePreferencesSocialLinksModel() const {
  BRIDGE_SLOT { return m_socialLinksVariant; };
}

bool View::getShowcasePreferencesLoaded() const {
  // Becomes true with the first load and stays so; showcasePreferencesLoadedChanged tells QML when
  // to read it again.
  BRIDGE_SLOT { return m_delegate.showcasePreferencesLoaded(); };
}

bool View::getShowcasePreferencesLoadFailed() const {
  BRIDGE_SLOT { return m_delegate.showcasePreferencesLoadFailed(); };
}

void View::saveProfileShowcasePreferences(const QString& profileData) {
  // Returns no result: the save ends later, and one of the two showcase save signals reports it.
  BRIDGE_SLOT { m_delegate.saveProfileShowcasePreferences(profileData.toStdString()); };
}

qlonglong View::getProfileShowcaseSocialLinksLimit() const {
  BRIDGE_SLOT { return qlonglong(m_delegate.getProfileShowcaseSocialLinksLimit()); };
}

qlonglong View::getProfileShowcaseEntriesLimit() const {
  BRIDGE_SLOT { return qlonglong(m_delegate.getProfileShowcaseEntriesLimit()); };
}

void View::requestProfileShowcasePreferences() {
  BRIDGE_SLOT { m_delegate.requestProfileShowcasePreferences(); };
}

QStringList View::communityTokenShowcaseKeys(const QString& groupKey) const {
  // Keeps the module's order, by chain id and then address; an unknown group gives an empty list.
  BRIDGE_SLOT {
    QStringList keys;
    for (const std::string& key : m_delegate.communityTokenShowcaseKeys(groupKey.toStdString()))
      keys << QString::fromStdString(key);
    return keys;
  };
}

void View::saveProfileIdentityChanges(const QString& profileDataChanges) {
  // Unlike the showcase save, the steps run within this call, so the result signal is emitted
  // before it returns.
  BRIDGE_SLOT { m_delegate.saveProfileIdentityChanges(profileDataChanges.toStdString()); };
}

}  // namespace profile_section::profile
