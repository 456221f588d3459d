// The logged-in window's face to QML (QML: mainModule): the sections, the active
// section, the loaded and online flags, and the slots that switch sections.
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"

namespace bridge {
class SectionDetails;
class SectionModel;
}  // namespace bridge

namespace main_module {

class AccessInterface;
class EphemeralNotificationModel;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool mainLoaded READ getMainLoaded NOTIFY mainLoadedChanged FINAL)
  Q_PROPERTY(QVariant sectionsModel READ getModel NOTIFY modelChanged FINAL)
  Q_PROPERTY(QVariant ephemeralNotificationModel READ getEphemeralNotificationModel NOTIFY
                 ephemeralNotificationModelChanged FINAL)
  Q_PROPERTY(QVariant activeSection READ getActiveSection NOTIFY activeSectionChanged FINAL)
  Q_PROPERTY(bool sectionsLoaded READ getSectionsLoaded NOTIFY sectionsLoadedChanged FINAL)
  Q_PROPERTY(bool isOnline READ isConnected NOTIFY onlineStatusChanged FINAL)
  Q_PROPERTY(bool notificationAvailable READ notificationAvailable NOTIFY notificationAvailableChanged FINAL)

 public:
  // Without a delegate the section slots do nothing.
  explicit View(AccessInterface* delegate = nullptr, QObject* parent = nullptr);
  ~View() override;

  bridge::SectionModel& viewModel() const { return *m_sectionsModel; }
  bridge::SectionDetails& activeSectionDetails() const { return *m_activeSection; }
  EphemeralNotificationModel& viewEphemeralNotificationModel() const { return *m_ephemeralNotificationModel; }

  // Sets the flag once; later calls emit nothing.
  void setMainLoaded();
  // Emits sectionsLoadedChanged on every call.
  void setSectionsLoaded();
  void setNotificationAvailable(bool value);
  void setConnected(bool value);

 signals:
  void mainLoadedChanged();
  void modelChanged();
  void ephemeralNotificationModelChanged();
  void closePopupsRequested();
  void playNotificationSound();
  void displayWindowsOsNotification(const QString& title, const QString& message);
  void activeSectionChanged();
  void sectionsLoadedChanged();
  void onlineStatusChanged(bool connected);
  void notificationAvailableChanged();
  void newsFeedEphemeralNotification(const QString& newsTitle, const QString& notificationId);

 public slots:
  bool getMainLoaded() const;
  QVariant getModel() const;
  QVariant getEphemeralNotificationModel() const;
  void displayEphemeralNotification(const QString& title, const QString& subTitle, const QString& image,
                                    const QString& icon, const QString& iconColor, bool loading,
                                    qlonglong ephNotifType, qlonglong actionType, const QString& actionData,
                                    const QString& url);
  // The id is the banner's timestamp text.
  void removeEphemeralNotification(const QString& id);
  void ephemeralNotificationClicked(const QString& id);
  QVariant getActiveSection() const;
  // The nth section whose enabled flag is set, counting from 0 (Ctrl+1 is 0).
  void setNthEnabledSectionActive(qlonglong nth);
  void setActiveSectionById(const QString& sectionId);
  void sectionTransitionSettled();
  void setActiveSectionBySectionType(qlonglong sectionType);
  bool getSectionsLoaded() const;
  bool isConnected() const;
  bool notificationAvailable() const;
  QVariant getChatSectionModule() const;

 private:
  AccessInterface* m_delegate;
  bridge::SectionModel* m_sectionsModel;
  QVariant m_sectionsModelVariant;
  bool m_isConnected = false;
  bool m_sectionsLoaded = false;
  bool m_notificationAvailable = false;
  bridge::SectionDetails* m_activeSection;
  QVariant m_activeSectionVariant;
  EphemeralNotificationModel* m_ephemeralNotificationModel;
  QVariant m_ephemeralNotificationModelVariant;
  bool m_mainLoaded = false;
};

}  // namespace main_module
