// The logged-in user as QML sees it (QML: userProfile). The fixed data is set
// once at load, before the object is shown to QML; the other values change while
// the profile is open and notify only on a real change.
#pragma once

#include <QObject>
#include <QString>

namespace global {

class UserProfile : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString username READ getUsername CONSTANT)
  Q_PROPERTY(QString keyUid READ getKeyUid CONSTANT)
  Q_PROPERTY(QString pubKey READ getPubKey CONSTANT)
  Q_PROPERTY(bool isQuilletUser READ getIsQuilletUser CONSTANT)
  Q_PROPERTY(bool migratedToDEKEncryption READ getMigratedToDEKEncryption CONSTANT)
  Q_PROPERTY(QString displayName READ getDisplayName NOTIFY nameChanged)
  Q_PROPERTY(QString preferredName READ getPreferredName NOTIFY nameChanged)
  Q_PROPERTY(QString thumbnailImage READ getThumbnailImage NOTIFY imageChanged)
  Q_PROPERTY(QString largeImage READ getLargeImage NOTIFY largeImageChanged)
  Q_PROPERTY(int currentUserStatus READ getCurrentUserStatus NOTIFY currentUserStatusChanged)

 public:
  explicit UserProfile(QObject* parent = nullptr) : QObject(parent) {}

  // Sets the values that do not change while the profile is open; no signal.
  void setFixedData(const QString& username, const QString& keyUid, const QString& pubKey,
                    bool migratedToColdWallet, bool migratedToDEKEncryption);

  QString getUsername() const { return m_username; }
  QString getKeyUid() const { return m_keyUid; }
  QString getPubKey() const { return m_pubKey; }
  bool getIsQuilletUser() const { return m_migratedToColdWallet; }
  bool getMigratedToDEKEncryption() const { return m_migratedToDEKEncryption; }
  QString getDisplayName() const { return m_displayName; }
  QString getPreferredName() const { return m_preferredName; }
  QString getThumbnailImage() const { return m_thumbnailImage; }
  QString getLargeImage() const { return m_largeImage; }
  int getCurrentUserStatus() const { return m_currentUserStatus; }

  void setDisplayName(const QString& value);
  void setPreferredName(const QString& value);
  void setThumbnailImage(const QString& value);
  void setLargeImage(const QString& value);
  void setCurrentUserStatus(int value);

 signals:
  void nameChanged();
  void imageChanged();
  void largeImageChanged();
  void currentUserStatusChanged();

 private:
  QString m_username;
  QString m_keyUid;
  QString m_pubKey;
  bool m_migratedToColdWallet = false;
  bool m_migratedToDEKEncryption = false;
  QString m_displayName;
  QString m_preferredName;
  QString m_thumbnailImage;
  QString m_largeImage;
  int m_currentUserStatus = 0;
};

}  // namespace global
