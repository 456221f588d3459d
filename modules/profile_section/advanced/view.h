// The advanced settings page's face to QML (QML: profileSectionModule.advancedModule).
// Nothing is cached here: every getter asks the module, and QML hears of a change
// only through the notify signals. No slot raises: a failure is logged and shows as
// the value that stayed.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace profile_section::advanced {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString fleet READ getFleet NOTIFY fleetChanged FINAL)
  Q_PROPERTY(bool zephelV2LightClientEnabled READ getZephelV2LightClientEnabled NOTIFY
                 zephelV2LightClientEnabledChanged FINAL)
  Q_PROPERTY(bool isDebugEnabled READ getIsDebugEnabled NOTIFY isDebugEnabledChanged FINAL)
  Q_PROPERTY(bool isBrevikProxyEnabled READ getIsBrevikProxyEnabled NOTIFY isBrevikProxyEnabledChanged FINAL)
  Q_PROPERTY(bool isRuntimeLogLevelSet READ getIsRuntimeLogLevelSet CONSTANT FINAL)
  Q_PROPERTY(qlonglong archiveProtocolMode READ getArchiveProtocolMode NOTIFY archiveProtocolModeChanged FINAL)
  Q_PROPERTY(qlonglong logMaxBackups READ getLogMaxBackups NOTIFY logMaxBackupsChanged FINAL)
  Q_PROPERTY(bool isClearingOldLogs READ getIsClearingOldLogs NOTIFY isClearingOldLogsChanged FINAL)
  Q_PROPERTY(double logsFolderSizeBytes READ getLogsFolderSizeBytes NOTIFY logsFolderSizeBytesChanged FINAL)
  Q_PROPERTY(bool isCollectingStorageStats READ getIsCollectingStorageStats NOTIFY
                 isCollectingStorageStatsChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);

  // Tells the module that its view is there.
  void load();

 signals:
  // Declared for QML; a change that succeeded quits the program instead.
  void fleetChanged();
  void zephelV2LightClientEnabledChanged();
  void isDebugEnabledChanged();
  void isBrevikProxyEnabledChanged();
  void archiveProtocolModeChanged();
  void logMaxBackupsChanged();
  void isClearingOldLogsChanged();
  void logsFolderSizeBytesChanged();
  void oldLogsCleanupFinished(qlonglong deletedCount, qlonglong failedCount, const QString& error);
  void isCollectingStorageStatsChanged();
  void storageStatsProgress(qlonglong step, qlonglong total);
  void storageStatsFinished(const QString& data, const QString& snapshotPath, const QString& error);

 public slots:
  QString getFleet() const;
  void setFleet(const QString& fleet);
  QString logDir() const;
  bool getZephelV2LightClientEnabled() const;
  void setZephelV2LightClientEnabled(bool enabled);
  bool getIsDebugEnabled() const;
  void toggleDebug();
  bool getIsBrevikProxyEnabled() const;
  void toggleBrevikProxy();
  bool getIsRuntimeLogLevelSet() const;
  qlonglong getArchiveProtocolMode() const;
  bool setCommunityHistoryArchiveProtocolMode(qlonglong mode);
  void toggleWalletSection();
  void toggleBrowserSection();
  void toggleCommunitySection();
  void toggleCommunitiesPortalSection();
  qlonglong getLogMaxBackups() const;
  void setMaxLogBackups(qlonglong value);
  bool getIsClearingOldLogs() const;
  double getLogsFolderSizeBytes() const;
  void refreshLogsFolderSize();
  void clearOldLogs();
  bool getIsCollectingStorageStats() const;
  void collectStorageStats();
  QString lastStorageStatsData() const;
  QString lastStorageStatsSnapshotPath() const;
  qlonglong lastStorageStatsAgeSeconds() const;
  // The fleets the page offers, in the order shown.
  QStringList knownFleets() const;

 private:
  Module& m_delegate;
};

}  // namespace profile_section::advanced
