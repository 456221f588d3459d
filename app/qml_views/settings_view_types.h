// What the settings pages are handed, as QML types of Veltrix.Chat: the profile section's
// view and its about page's, the app's and the window's settings, the signed-in user and
// the system keychain, and the program's text helpers. QML never makes one.
#pragma once

#include <QtQml/qqml.h>

#include "modules/profile_section/about/view.h"
#include "modules/profile_section/view.h"
#include "services/global/appearance_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"
#include "services/keychain_credential/kept_logins.h"
#include "services/settings/service.h"

namespace qml_views {

struct ProfileSectionViewType {
  Q_GADGET
  QML_FOREIGN(profile_section::View)
  QML_NAMED_ELEMENT(ProfileSectionView)
  QML_UNCREATABLE("the profile section makes it")
};
struct AboutViewType {
  Q_GADGET
  QML_FOREIGN(profile_section::about::View)
  QML_NAMED_ELEMENT(AboutView)
  QML_UNCREATABLE("the profile section makes it")
};
struct AppSettingsType {
  Q_GADGET
  QML_FOREIGN(settings::Service)
  QML_NAMED_ELEMENT(AppSettings)
  QML_UNCREATABLE("the program makes it")
};
struct AppearanceSettingsType {
  Q_GADGET
  QML_FOREIGN(global::AppearanceSettings)
  QML_NAMED_ELEMENT(AppAppearance)
  QML_UNCREATABLE("the program makes it")
};
struct LocalAccountSettingsType {
  Q_GADGET
  QML_FOREIGN(global::LocalAccountSettings)
  QML_NAMED_ELEMENT(LocalAccountSettings)
  QML_UNCREATABLE("the program makes it")
};
struct UserProfileType {
  Q_GADGET
  QML_FOREIGN(global::UserProfile)
  QML_NAMED_ELEMENT(UserProfile)
  QML_UNCREATABLE("the program makes it")
};
struct SystemKeychainType {
  Q_GADGET
  QML_FOREIGN(keychain_credential::KeptLogins)
  QML_NAMED_ELEMENT(SystemKeychain)
  QML_UNCREATABLE("the program makes it")
};

struct GlobalUtilsType {
  Q_GADGET
  QML_FOREIGN(global::Utils)
  QML_NAMED_ELEMENT(GlobalUtils)
  QML_UNCREATABLE("the program makes it")
};

}  // namespace qml_views
