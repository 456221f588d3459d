// Whether one profile's login is kept in the system keychain, as a property that follows
// every credential kept or deleted (QML: import Veltrix.Chat, then
// KeptLogin { logins: systemKeychain; keyUid: ... } and read `kept`). The credential itself
// is never read here.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace bridge {
class KeptLoginsPort;
}

namespace qml_types {

class KeptLogin : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The kept logins (systemKeychain); without them nothing is kept.
  Q_PROPERTY(QObject* logins READ logins WRITE setLogins NOTIFY loginsChanged FINAL)
  Q_PROPERTY(QString keyUid READ keyUid WRITE setKeyUid NOTIFY keyUidChanged FINAL)
  Q_PROPERTY(bool kept READ isKept NOTIFY keptChanged FINAL)

 public:
  explicit KeptLogin(QObject* parent = nullptr);
  ~KeptLogin() override;

  QObject* logins() const;
  void setLogins(QObject* logins);
  QString keyUid() const { return m_keyUid; }
  void setKeyUid(const QString& keyUid);
  bool isKept() const { return m_kept; }

 signals:
  void loginsChanged();
  void keyUidChanged();
  void keptChanged();

 private:
  // Asks the keychain again; keptChanged only when the answer differs.
  void refresh();

  QPointer<bridge::KeptLoginsPort> m_logins;
  QMetaObject::Connection m_followed;
  QString m_keyUid;
  bool m_kept = false;
};

}  // namespace qml_types
