// What the main view and the main module's event handlers ask of the main module. A
// method the module does not answer raises "No implementation available".
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/section_item.h"
#include "records/notifications/notification_details.h"

namespace main_module {

class AccessInterface {
 public:
  virtual ~AccessInterface() = default;

  virtual void setActiveSection(const bridge::SectionItem& item, bool skipSavingInSettings);
  virtual void activeSectionSet(const QString& sectionId, bool skipSavingInSettings);
  virtual void setActiveSectionById(const QString& sectionId);
  virtual QString getActiveSectionId() const;
  virtual void sectionTransitionSettled();
  virtual QString getSectionId() const;
  virtual QString getSectionName(const QString& sectionId) const;
  virtual void displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                            const QString& icon, const QString& iconColor, bool loading,
                                            qlonglong ephNotifType, qlonglong actionType,
                                            const QString& actionData, const QString& url,
                                            const notifications::NotificationDetails& details);
  virtual void removeEphemeralNotification(const QString& id);
  virtual void ephemeralNotificationClicked(const QString& id);
  // The personal chats section's view, empty before it exists.
  virtual QVariant getChatSectionModuleAsVariant() const;
};

}  // namespace main_module
