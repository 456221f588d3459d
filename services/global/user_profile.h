// Who the logged-in user is, as QML sees it (QML: userProfile): key UID, chat key
// and its compressed form, the names and the name shown, the images, two
// migration flags and the online status. The fixed data is set once at load; the
// other setters store and announce only a real change.
#pragma once

#include <QPointer>
#include <QString>

#include "qml_bridge/bridge_object.h"

namespace global {

class LocalAccountSettings;

class UserProfile : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString keyUid READ getKeyUid CONSTANT)
  Q_PROPERTY(QString pubKey READ getPubKey CONSTANT)
  Q_PROPERTY(QString compressedPubKey READ getCompressedPubKey CONSTANT)
  Q_PROPERTY(bool migratedToColdWallet READ getMigratedToColdWallet NOTIFY migratedToColdWalletChanged)
  Q_PROPERTY(bool migratedToDEKEncryption READ getMigratedToDEKEncryption CONSTANT)
  Q_PROPERTY(bool usingBiometricLogin READ getUsingBiometricLogin CONSTANT)
  Q_PROPERTY(QString username READ getUsername NOTIFY nameChanged)
  Q_PROPERTY(QString preferredName READ getPreferredName NOTIFY nameChanged)
  Q_PROPERTY(QString displayName READ getDisplayName NOTIFY nameChanged)
  Q_PROPERTY(bool usesDefaultName READ usesDefaultName NOTIFY nameChanged)
  Q_PROPERTY(QString name READ getName NOTIFY nameChanged)
  Q_PROPERTY(QString icon READ getIcon NOTIFY imageChanged)
  Q_PROPERTY(QString thumbnailImage READ getThumbnailImage NOTIFY imageChanged)
  Q_PROPERTY(QString largeImage READ getLargeImage NOTIFY largeImageChanged)
  Q_PROPERTY(qlonglong currentUserStatus READ getCurrentUserStatus NOTIFY currentUserStatusChanged)

 public:
  explicit UserProfile(LocalAccountSettings* localAccountSettings = nullptr, QObject* parent = nullptr);

  // Sets the values that do not change while the profile is open; no signal.
  void setFixedData(const QString& username, const QString& keyUid, const QString& pubKey,
                    bool migratedToColdWallet, bool migratedToDEKEncryption);
  void setDisplayName(const QString& value);
  void setPreferredName(const QString& value);
  void setThumbnailImage(const QString& value);
  void setLargeImage(const QString& value);
  void setCurrentUserStatus(qlonglong value);
  void setMigratedToColdWallet(bool value);

 signals:
  void migratedToColdWalletChanged();
  void nameChanged();
  void imageChanged();
  void largeImageChanged();
  void currentUserStatusChanged();

 public slots:
  QString getKeyUid() const;
  QString getPubKey() const;
  QString getCompressedPubKey() const;
  bool getMigratedToColdWallet() const;
  bool getMigratedToDEKEncryption() const;
  bool getUsingBiometricLogin() const;
  QString getUsername() const;
  QString getPreferredName() const;
  QString getDisplayName() const;
  bool usesDefaultName() const;
  QString getName() const;
  QString getThumbnailImage() const;
  QString getIcon() const;
  QString getLargeImage() const;
  qlonglong getCurrentUserStatus() const;

 private:
  QPointer<LocalAccountSettings> m_localAccountSettings;
  QString m_username;
  QString m_keyUid;
  QString m_pubKey;
  bool m_migratedToColdWallet = false;
  bool m_migratedToDEKEncryption = false;
  QString m_displayName;
  QString m_preferredName;
  QString m_thumbnailImage;
  QString m_largeImage;
  qlonglong m_currentUserStatus = 0;
};

}  // namespace global
