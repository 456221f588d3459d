// The profile page's face to QML (QML: profileSectionModule.profileModule): the bio,
// and the identity save (display name, bio, picture) whose outcome arrives as one of
// two signals.
#pragma once

#include <QString>

#include "qml_bridge/bridge_object.h"

namespace profile_section::profile {

class Module;

class View : public bridge::BridgeObject {
  Q_OBJECT
  Q_PROPERTY(QString bio READ getBio NOTIFY bioChanged FINAL)

 public:
  explicit View(Module& delegate, QObject* parent = nullptr);

  // Tells the module that its view is there.
  void load();

 signals:
  void bioChanged();
  void profileIdentitySaveSucceeded();
  void profileIdentitySaveFailed();
  void profileShowcasePreferencesSaveSucceeded();
  void profileShowcasePreferencesSaveFailed();

 public slots:
  QString getBio() const;
  // `profileDataChanges` as identity_changes.h describes; a text that does not decode
  // sends nothing and ends in profileIdentitySaveFailed.
  void saveProfileIdentityChanges(const QString& profileDataChanges);

 private:
  Module& m_delegate;
};

}  // namespace profile_section::profile
