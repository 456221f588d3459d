#include "modules/main_module/view.h"

#include "modules/main_module/ephemeral_notification_model.h"
#include "modules/main_module/io_interface.h"
#include "qml_bridge/section_details.h"
#include "qml_bridge/section_model.h"

namespace main_module {

using bridge::SectionItem;
using bridge::SectionType;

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

void View::setConnected(bool value) {
  if (m_isConnected == value) return;
  m_isConnected = value;
  emit onlineStatusChanged(value);
}

bool View::getMainLoaded() const {
  BRIDGE_SLOT { return m_mainLoaded; };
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

QVariant View::getActiveSection() const {
  BRIDGE_SLOT { return m_activeSectionVariant; };
}

void View::setNthEnabledSectionActive(qlonglong nth) {
  BRIDGE_SLOT {
    if (!m_delegate) return;
    SectionItem chosen;
    const auto& items = m_sectionsModel->items();
    if (nth >= 0 && nth < qlonglong(items.size())) {
      qlonglong enabled = 0;
      for (const SectionItem& item : items) {
        if (!item.enabled) continue;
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

void View::setActiveSectionBySectionType(qlonglong sectionType) {
  BRIDGE_SLOT {
    // A value that is no section type activates nothing.
    if (!m_delegate || sectionType < 0 || sectionType > qlonglong(SectionType::Browser)) return;
    m_delegate->setActiveSection(m_sectionsModel->getItemBySectionType(SectionType(sectionType)), false);
  };
}

QVariant View::getChatSectionModule() const {
  BRIDGE_SLOT { return m_delegate ? m_delegate->getChatSectionModuleAsVariant() : QVariant(); };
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

}  // namespace main_module
