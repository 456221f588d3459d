/*
 * Joins QML to the logged-in window's module. Slots called from QML check the delegate pointer and
 * pass the call on, falling back to a plain value when there is no delegate, while the setters,
 * called from C++, store a flag and announce it. The view creates its models and the active
 * section's details once and hands them to QML as variants. A few slots do work of their own:
 * picking a section by position or by type, and the two-step fetch of a community's module, where
 * the id has to be prepared before the module is asked for.
 */
#include "modules/main_module/view.h"

#include <utility>

#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/io_interface.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"

namespace main_module {

using bridge::SectionItem;
using bridge::SectionType;

// The models take this as their parent, so Qt deletes them with the view; the variants hold bare
// pointers and keep nothing alive. The cast to QObject* makes each variant carry the type QML
// reads as an object.
View::View(AccessInterface* delegate, QObject* parent)
    : BridgeObject(parent),
      m_delegate(delegate),
      m_sectionsModel(new bridge::SectionModel(this)),
      m_sectionsModelVariant(QVariant::fromValue(static_cast<QObject*>(m_sectionsModel))),
      m_activeSection(new bridge::SectionDetails(this)),
      m_activeSectionVariant(QVariant::fromValue(static_cast<QObject*>(m_activeSection))),
      m_ephemeralNotificationModel(new EphemeralNotificationModel(this)),
      m_ephemeralNotificationModelVariant(QVariant::fromValue(static_cast<QObject*>(m_ephemeralNotificationModel))) {}

View::~View() = default;

// The flag goes up once and nothing here lowers it. It is set before the emit, so a handler that
// reads mainLoaded during the signal sees true; the other setters keep the same order.
void View::setMainLoaded() {
  if (m_mainLoaded) return;
  m_mainLoaded = true;
  emit mainLoadedChanged();
}

void View::setSectionsLoaded() {
  m_sectionsLoaded = true;
  emit sectionsLoadedChanged();
}

void View::setNotificationAvailable(bool value) {
  if (m_notificationAvailable == value) return;
  m_notificationAvailable = value;
  emit notificationAvailableChanged();
}

// The guard keeps repeated reports quiet. From the initial false, setConnected(false) emits
// nothing, setConnected(true) emits with true, and a second true is dropped.
void View::setConnected(bool value) {
  if (m_isConnected == value) return;
  m_isConnected = value;
  emit onlineStatusChanged(value);
}

bool View::getMainLoaded() const {
  // BRIDGE_SLOT opens a callable that the braces complete, hence the semicolon after them. A
  // return inside leaves that callable, and its value becomes the slot's result.
  BRIDGE_SLOT { return m_mainLoaded; };
}

qlonglong View::getAppNetworkId() const {
  BRIDGE_SLOT { return m_delegate ? m_delegate->getAppNetwork() : 0; };
}

QVariant View::getModel() const {
  BRIDGE_SLOT { return m_sectionsModelVariant; };
}

QVariant View::getEphemeralNotificationModel() const {
  BRIDGE_SLOT { return m_ephemeralNotificationModelVariant; };
}

void View::displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                        const QString& icon, const QString& iconColor, bool loading,
                                        qlonglong ephNotifType, qlonglong actionType, const QString& actionData,
                                        const QString& url) {
  // The closing {} fills a last parameter of the module's method that the slot does not offer to
  // QML; switchTo, resolveENS and setCommunityIdToSpectate do the same.
  BRIDGE_SLOT {
    if (m_delegate)
      m_delegate->displayEphemeralNotification(title, subTitle, image, icon, iconColor, loading, ephNotifType,
                                               actionType, actionData, url, {});
  };
}

void View::removeEphemeralNotification(const QString& id) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->removeEphemeralNotification(id);
  };
}

void View::ephemeralNotificationClicked(const QString& id) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->ephemeralNotificationClicked(id);
  };
}

bool View::isMessagingNetworkConnected() const {
  BRIDGE_SLOT { return m_delegate && m_delegate->isMessagingNetworkConnected(); };
}

QVariant View::getActiveSection() const {
  BRIDGE_SLOT { return m_activeSectionVariant; };
}

void View::setNthEnabledSectionActive(qlonglong nth) {
  BRIDGE_SLOT {
    if (!m_delegate) return;
    SectionItem chosen;
    const auto& items = m_sectionsModel->items();
    if (nth >= 0 && nth < qlonglong(items.size())) {
      // Counts the enabled items passed so far, so disabled sections take up no number. With flags
      // on, off, on and nth 1, the first item counts as 0, the second is skipped and the third is
      // chosen.
      qlonglong enabled = 0;
      for (const SectionItem& item : items) {
        if (!item.enabled) continue;
        // The count is compared before it is raised, which makes the numbering start at 0. If nth
        // is within the list but beyond its enabled items, such as 2 in a list with two enabled,
        // the loop ends without a match and chosen stays empty.
        if (enabled++ == nth) {
          chosen = item;
          break;
        }
      }
    }
    // An empty choice is refused (and logged) by the module.
    m_delegate->setActiveSection(chosen, false);
  };
}

void View::setActiveSectionById(const QString& sectionId) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setActiveSectionById(sectionId);
  };
}

void View::sectionTransitionSettled() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->sectionTransitionSettled();
  };
}

// The range is checked before the cast, so the model is not asked for a type outside the enum's
// range. Both ends pass: 0 and Browser's own value are accepted, -1 and Browser plus 1 return
// early. A section type placed after Browser is refused until this bound moves with it.
void View::setActiveSectionBySectionType(qlonglong sectionType) {
  BRIDGE_SLOT {
    // A value that is no section type activates nothing.
    if (!m_delegate || sectionType < 0 || sectionType > qlonglong(SectionType::Browser)) return;
    m_delegate->setActiveSection(m_sectionsModel->getItemBySectionType(SectionType(sectionType)), false);
  };
}

void View::switchTo(const QString& sectionId, const QString& chatId) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->switchTo(sectionId, chatId, {});
  };
}

void View::setCurrentUserStatus(qlonglong status) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setCurrentUserStatus(status);
  };
}

bool View::getSectionsLoaded() const {
  BRIDGE_SLOT { return m_sectionsLoaded; };
}

bool View::isConnected() const {
  BRIDGE_SLOT { return m_isConnected; };
}

bool View::notificationAvailable() const {
  BRIDGE_SLOT { return m_notificationAvailable; };
}

// Just stores the id; the module is not asked until getCommunitySectionModule. Two prepares in a
// row leave the later id.
void View::prepareCommunitySectionModuleForCommunityId(const QString& communityId) {
  BRIDGE_SLOT { m_preparedCommunityId = communityId; };
}

// The id is taken and cleared before the delegate is called, so an id prepared during that call is
// not wiped afterwards. It is spent even without a delegate, and a second call with no new prepare
// asks for an empty id.
QVariant View::getCommunitySectionModule() {
  BRIDGE_SLOT {
    const QString communityId = std::exchange(m_preparedCommunityId, QString());
    return m_delegate ? m_delegate->getCommunitySectionModule(communityId) : QVariant();
  };
}

QVariant View::getChatSectionModule() const {
  BRIDGE_SLOT { return m_delegate ? m_delegate->getChatSectionModuleAsVariant() : QVariant(); };
}

QVariant View::getAppSearchModule() const {
  BRIDGE_SLOT { return m_delegate ? m_delegate->getAppSearchModule() : QVariant(); };
}

// Without a delegate the result is an empty string, which does not parse as JSON, so callers have
// to allow for it.
QString View::getOwnerTokenAsJson(const QString& communityId) const {
  BRIDGE_SLOT { return m_delegate ? m_delegate->getOwnerTokenAsJson(communityId) : QString(); };
}

bool View::isEnsVerified(const QString& publicKey) const {
  BRIDGE_SLOT { return m_delegate && m_delegate->isEnsVerified(publicKey); };
}

void View::resolveENS(const QString& ensName, const QString& uuid) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->resolveENS(ensName, uuid, {});
  };
}

// The slots below hand their call to the main module unchanged.
#define VIEW_FORWARD(slot, params, args)        \
  void View::slot params {                      \
    BRIDGE_SLOT {                               \
      if (m_delegate) m_delegate->slot args;    \
    };                                          \
  }
// Serves getters that take no arguments and have the same name in the module. Without a delegate
// they return an invalid QVariant, which QML sees as undefined.
#define VIEW_FORWARD_VARIANT(slot)                                  \
  QVariant View::slot() const {                                     \
    BRIDGE_SLOT { return m_delegate ? m_delegate->slot() : QVariant(); }; \
  }

// Parameters and arguments come in their own parentheses so that their commas do not split the
// macro's arguments. The activateVeltrixDeepLink entry, for instance, becomes a slot that calls
// m_delegate->activateVeltrixDeepLink(link). A slot fits here when the module's method has its
// name and takes exactly its arguments; renaming one side breaks the build.
VIEW_FORWARD(prepareAuthenticationModule, (), ())
VIEW_FORWARD(destroyAuthenticationModule, (), ())
VIEW_FORWARD_VARIANT(getAuthenticationModule)
VIEW_FORWARD(prepareSigningModule, (), ())
VIEW_FORWARD(destroySigningModule, (), ())
VIEW_FORWARD_VARIANT(getSigningModule)
VIEW_FORWARD(prepareQuilletManagementModule, (), ())
VIEW_FORWARD(destroyQuilletManagementModule, (), ())
VIEW_FORWARD_VARIANT(getQuilletManagementModule)
VIEW_FORWARD(activateVeltrixDeepLink, (const QString& link), (link))
VIEW_FORWARD(windowActivated, (), ())
VIEW_FORWARD(windowDeactivated, (), ())
VIEW_FORWARD(connectionChange, (const QString& connectionType, bool isExpensive, bool isOnline),
             (connectionType, isExpensive, isOnline))
VIEW_FORWARD(addressWasShown, (const QString& address), (address))
VIEW_FORWARD(stopTokenHoldersManagement, (), ())
VIEW_FORWARD(loadMembersForSectionId, (const QString& communityId), (communityId))
VIEW_FORWARD(createCommunity,
             (const QString& name, const QString& description, const QString& introMessage,
              const QString& outroMessage, qlonglong access, const QString& color),
             (name, description, introMessage, outroMessage, access, color))
VIEW_FORWARD(requestGetCredentialFromKeychainResult, (bool success, const QString& secret), (success, secret))
VIEW_FORWARD(credentialStoredToKeychainResult, (bool success), (success))
VIEW_FORWARD(signOutAndQuit, (), ())
#undef VIEW_FORWARD
#undef VIEW_FORWARD_VARIANT

QString View::transactionAmountText(qlonglong chainId, const QString& asset, const QString& amount) const {
  // The return type is spelled out so that the result is a QString even where Qt's string builder
  // gives the concatenation another type. Without a delegate the amount is not scaled:
  // "500000000000000000" and "ETH" give "500000000000000000 ETH".
  BRIDGE_SLOT -> QString {
    return m_delegate ? m_delegate->transactionAmountText(chainId, asset, amount) : amount + ' ' + asset;
  };
}

void View::setCommunityIdToSpectate(const QString& communityId) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->setCommunityIdToSpectate(communityId, {});
  };
}

void View::startTokenHoldersManagement(const QString& communityId, qlonglong chainId,
                                       const QString& contractAddress) {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->startTokenHoldersManagement(communityId, chainId, contractAddress);
  };
}

// Written out by hand because the module's method has another name, as in the two slots below.
void View::profileMigrationFlowOpened() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onProfileMigrationFlowOpened();
  };
}

void View::profileMigrationFlowClosed() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->onProfileMigrationFlowClosed();
  };
}

// Gives QML no answer; the module's method is named for performing the migration as well as
// checking, so do not treat this call as a mere query.
void View::checkProfileMigrationNeeded() {
  BRIDGE_SLOT {
    if (m_delegate) m_delegate->checkAndPerformProfileMigrationIfNeeded();
  };
}

}  // namespace main_module
