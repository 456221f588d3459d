#include "services/global/process_objects.h"

#include <QCoreApplication>
#include <QPointer>
#include <memory>

#include "core/config/feature_flags.h"
#include "core/foundation/app_quitting.h"
#include "core/startup/process_state.h"
#include "services/global/global_events.h"
#include "services/global/loader_deactivator.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"

namespace global {

namespace {

// One process-wide object: made by the factory on first use.
template <class T>
class ProcessObject {
 public:
  template <class Factory>
  T* get(Factory&& make) {
    if (!m_object) m_object = make();
    return m_object.get();
  }
  void destroy() { m_object.reset(); }

 private:
  std::unique_ptr<T> m_object;
};

QString dataFolder() { return QString::fromStdString(startup::folders().dataFolder); }

ProcessObject<LocalAppSettings> g_localAppSettings;
ProcessObject<LocalAccountSettings> g_localAccountSettings;
ProcessObject<LocalAccountSensitiveSettings> g_localAccountSensitiveSettings;
ProcessObject<UserProfile> g_userProfile;
ProcessObject<Utils> g_utils;
ProcessObject<GlobalEvents> g_globalEvents;
ProcessObject<LoaderDeactivator> g_loaderDeactivator;
ProcessObject<FeatureFlags> g_featureFlags;
QPointer<QObject> g_globalHolder;

template <class T>
std::unique_ptr<T> makePlain() {
  return std::make_unique<T>();
}

}  // namespace

LocalAppSettings* getLocalAppSettings() { return g_localAppSettings.get(makePlain<LocalAppSettings>); }

LocalAccountSettings* getLocalAccountSettings() {
  return g_localAccountSettings.get([] { return std::make_unique<LocalAccountSettings>(dataFolder()); });
}

LocalAccountSensitiveSettings* getLocalAccountSensitiveSettings() {
  return g_localAccountSensitiveSettings.get(
      [] { return std::make_unique<LocalAccountSensitiveSettings>(dataFolder()); });
}

UserProfile* getUserProfile() { return g_userProfile.get(makePlain<UserProfile>); }
Utils* getUtils() { return g_utils.get(makePlain<Utils>); }
GlobalEvents* getGlobalEvents() { return g_globalEvents.get(makePlain<GlobalEvents>); }
LoaderDeactivator* getLoaderDeactivator() { return g_loaderDeactivator.get(makePlain<LoaderDeactivator>); }

FeatureFlags* getFeatureFlags() {
  return g_featureFlags.get(
      [] { return std::make_unique<FeatureFlags>(startup::processState().featureFlags); });
}

void destroyLocalAppSettings() { g_localAppSettings.destroy(); }
void destroyLocalAccountSettings() { g_localAccountSettings.destroy(); }
void destroyLocalAccountSensitiveSettings() { g_localAccountSensitiveSettings.destroy(); }
void destroyUserProfile() { g_userProfile.destroy(); }
void destroyLoaderDeactivator() { g_loaderDeactivator.destroy(); }
void destroyFeatureFlags() { g_featureFlags.destroy(); }

void setGlobalHolder(QObject* object) { g_globalHolder = object; }
QObject* getGlobalHolder() { return g_globalHolder; }

void quitApp(QObject* object) {
  setAppQuitting();
  if (object && !QCoreApplication::closingDown()) QCoreApplication::exit(0);
}

}  // namespace global
