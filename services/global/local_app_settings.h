// The installation's own preferences, shared by every profile of this data folder
// (QML: localAppSettings): language, window geometry and visibility, scrolling,
// the token-refresh switch, the networks already seen and the profile chosen on
// the login screen. Stored in the data folder's "qt/global" file, keys "global/...".
#pragma once

#include <QString>
#include <QVariant>

#include "qml_bridge/bridge_object.h"
#include "services/global/settings_file.h"

namespace global {

class LocalAppSettings : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ getLanguage WRITE setLanguage NOTIFY languageChanged)
  Q_PROPERTY(QVariant geometry READ getGeometry WRITE setGeometry NOTIFY geometryChanged)
  Q_PROPERTY(qlonglong visibility READ getVisibility WRITE setVisibility NOTIFY visibilityChanged)
  Q_PROPERTY(bool isCustomMouseScrollingEnabled READ getCustomMouseScrollingEnabled WRITE
                 setCustomMouseScrollingEnabled NOTIFY isCustomMouseScrollingEnabledChanged)
  Q_PROPERTY(qlonglong scrollVelocity READ getScrollVelocity WRITE setScrollVelocity NOTIFY scrollVelocityChanged)
  Q_PROPERTY(qlonglong scrollDeceleration READ getScrollDeceleration WRITE setScrollDeceleration NOTIFY
                 scrollDecelerationChanged)
  Q_PROPERTY(bool testEnvironment READ getTestEnvironment CONSTANT)
  Q_PROPERTY(bool useSimulatedQuillet READ getUseSimulatedQuillet CONSTANT)
  Q_PROPERTY(bool refreshTokenEnabled READ getRefreshTokenEnabled WRITE setRefreshTokenEnabled NOTIFY
                 refreshTokenEnabledChanged)
  Q_PROPERTY(QString walletConnectProjectID READ getWalletConnectProjectID CONSTANT)
  Q_PROPERTY(QString seenNetworkChains READ getSeenNetworkChains WRITE setSeenNetworkChains NOTIFY
                 seenNetworkChainsChanged)
  Q_PROPERTY(QString seenManageNetworksChains READ getSeenManageNetworksChains WRITE setSeenManageNetworksChains
                 NOTIFY seenManageNetworksChainsChanged)
  Q_PROPERTY(QString selectedProfileKeyUid READ getSelectedProfileKeyUid WRITE setSelectedProfileKeyUid NOTIFY
                 selectedProfileKeyUidChanged)

 public:
  // Opens the store at filePath at once (none for an empty path); testMode and walletConnectProjectId are
  // the start-up values shown read-only.
  LocalAppSettings(const QString& filePath, bool testMode, QString walletConnectProjectId, QObject* parent = nullptr);

  QString fileName() const { return m_file.fileName(); }

 signals:
  void languageChanged();
  void geometryChanged();
  void visibilityChanged();
  void isCustomMouseScrollingEnabledChanged();
  void scrollVelocityChanged();
  void scrollDecelerationChanged();
  void refreshTokenEnabledChanged();
  void seenNetworkChainsChanged();
  void seenManageNetworksChainsChanged();
  void selectedProfileKeyUidChanged();

 public slots:
  QString getLanguage() const;
  void setLanguage(const QString& value);
  QVariant getGeometry() const;
  void setGeometry(const QVariant& value);
  qlonglong getVisibility() const;
  void setVisibility(qlonglong value);
  bool getCustomMouseScrollingEnabled() const;
  void setCustomMouseScrollingEnabled(bool value);
  qlonglong getScrollVelocity() const;
  void setScrollVelocity(qlonglong value);
  qlonglong getScrollDeceleration() const;
  void setScrollDeceleration(qlonglong value);
  bool getTestEnvironment() const;
  bool getUseSimulatedQuillet() const;
  bool getRefreshTokenEnabled() const;
  void setRefreshTokenEnabled(bool enabled);
  QString getWalletConnectProjectID() const;
  QString getSeenNetworkChains() const;
  void setSeenNetworkChains(const QString& value);
  QString getSeenManageNetworksChains() const;
  void setSeenManageNetworksChains(const QString& value);
  QString getSelectedProfileKeyUid() const;
  void setSelectedProfileKeyUid(const QString& value);

 private:
  // Stores and announces, also a value already stored.
  void store(const char* key, const QVariant& value, void (LocalAppSettings::*changed)());
  // Stores and announces only a text that differs from the stored one.
  void storeChangedText(const char* key, const QString& value, void (LocalAppSettings::*changed)());

  SettingsFile m_file;
  bool m_testMode;
  QString m_walletConnectProjectId;
};

}  // namespace global
