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

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(bool mainLoaded READ getMainLoaded NOTIFY mainLoadedChanged FINAL)
  Q_PROPERTY(QVariant sectionsModel READ getModel NOTIFY modelChanged FINAL)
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

  // Sets the flag once; later calls emit nothing.
  void setMainLoaded();
  // Emits sectionsLoadedChanged on every call.
  void setSectionsLoaded();
  void setNotificationAvailable(bool value);
  void setConnected(bool value);

 signals:
  void mainLoadedChanged();
  void modelChanged();
  void activeSectionChanged();
  void sectionsLoadedChanged();
  void onlineStatusChanged(bool connected);
  void notificationAvailableChanged();

 public slots:
  bool getMainLoaded() const;
  QVariant getModel() const;
  QVariant getActiveSection() const;
  // The nth section whose enabled flag is set, counting from 0 (Ctrl+1 is 0).
  void setNthEnabledSectionActive(qlonglong nth);
  void setActiveSectionById(const QString& sectionId);
  void sectionTransitionSettled();
  void setActiveSectionBySectionType(qlonglong sectionType);
  bool getSectionsLoaded() const;
  bool isConnected() const;
  bool notificationAvailable() const;

 private:
  AccessInterface* m_delegate;
  bridge::SectionModel* m_sectionsModel;
  QVariant m_sectionsModelVariant;
  bool m_isConnected = false;
  bool m_sectionsLoaded = false;
  bool m_notificationAvailable = false;
  bridge::SectionDetails* m_activeSection;
  QVariant m_activeSectionVariant;
  bool m_mainLoaded = false;
};

}  // namespace main_module
