/*
 * Holds one slot per process-wide object and fills it on first request. The accessors pass a
 * factory to the slot, which builds the object from start-up state where it needs any; the factory
 * for UserProfile calls another accessor, so that object is created along the way.
 * releaseGlobalObjects empties the slots in a fixed order, and an accessor called afterwards would
 * build anew. No locking is done, so calls must stay on one thread.
 */
#include "services/global/process_objects.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <memory>
#include <stdexcept>

#include "core/config/feature_flags.h"
#include "core/foundation/app_quitting.h"
#include "core/config/process_state.h"
#include "build_settings.h"
#include "services/global/global_events.h"
#include "services/global/loader_deactivator.h"
#include "services/global/local_account_sensitive_settings.h"
#include "services/global/local_account_settings.h"
#include "services/global/local_app_settings.h"
#include "services/global/qml_engine.h"
#include "services/global/user_profile.h"
#include "services/global/utils.h"

namespace global {

namespace {

// One process-wide object: made by the factory on first use. A factory that
// throws leaves the slot empty, so the next call tries again.
template <class T>
class ProcessObject {
 public:
  template <class Factory>
  T* get(Factory&& make) {
    // The slot is assigned only after the factory returns, so a factory must not request its own
    // object: the slot would still be empty and the call would recurse.
    if (!m_object) m_object = make();
    return m_object.get();
  }
  void destroy() { m_object.reset(); }

 private:
  std::unique_ptr<T> m_object;
};

// Before start-up has read the options (code that runs without a program around
// it, such as a model on its own) there is no data folder: the stores then open
// no file, and test mode is off.
bool started() {
  // The exception thrown by processState serves as the answer here; exceptions other than
  // logic_error pass through.
  try {
    startup::processState();
    return true;
  } catch (const std::logic_error&) {
    return false;
  }
}
QString settingsFolder() {
  if (!started()) return QString();
  return QDir(QString::fromStdString(startup::folders().dataFolder)).filePath(QStringLiteral("qt"));
}
// started() must come first: the short circuit keeps appConfig from being read before start-up.
bool testMode() { return started() && startup::appConfig().TEST_MODE; }

ProcessObject<LocalAppSettings> g_localAppSettings;
ProcessObject<LocalAccountSettings> g_localAccountSettings;
ProcessObject<LocalAccountSensitiveSettings> g_localAccountSensitiveSettings;
ProcessObject<UserProfile> g_userProfile;
ProcessObject<Utils> g_utils;
ProcessObject<GlobalEvents> g_globalEvents;
ProcessObject<LoaderDeactivator> g_loaderDeactivator;
ProcessObject<FeatureFlags> g_featureFlags;
// QPointer turns null by itself when the object is deleted, so getGlobalHolder then returns null
// instead of a stale pointer.
QPointer<QObject> g_globalHolder;

template <class T>
std::unique_ptr<T> makePlain() {
  return std::make_unique<T>();
}

}  // namespace

LocalAppSettings* getLocalAppSettings() {
  return g_localAppSettings.get([] {
    const QString folder = settingsFolder();
    // An empty folder has to stay an empty path; QDir would otherwise give a relative one, and the
    // store would land in the working directory as a file named global.
    return std::make_unique<LocalAppSettings>(folder.isEmpty() ? QString() : QDir(folder).filePath("global"), testMode(),
                                              QString::fromLatin1(build_settings::kWalletConnectProjectId));
  });
}

LocalAccountSettings* getLocalAccountSettings() {
  return g_localAccountSettings.get([] { return std::make_unique<LocalAccountSettings>(settingsFolder(), testMode()); });
}

LocalAccountSensitiveSettings* getLocalAccountSensitiveSettings() {
  return g_localAccountSensitiveSettings.get([] {
    return std::make_unique<LocalAccountSensitiveSettings>(
        settingsFolder(), testMode(), QString::fromStdString(startup::folders().backupsFolder));
  });
}

UserProfile* getUserProfile() {
  return g_userProfile.get([] { return std::make_unique<UserProfile>(getLocalAccountSettings()); });
}

Utils* getUtils() { return g_utils.get(makePlain<Utils>); }
GlobalEvents* getGlobalEvents() { return g_globalEvents.get(makePlain<GlobalEvents>); }
LoaderDeactivator* getLoaderDeactivator() { return g_loaderDeactivator.get(makePlain<LoaderDeactivator>); }

FeatureFlags* getFeatureFlags() {
  // Needs start-up to be done: there is no fallback here, so an exception from processState
  // reaches the caller.
  return g_featureFlags.get([] { return std::make_unique<FeatureFlags>(startup::processState().featureFlags); });
}

void destroyLocalAppSettings() { g_localAppSettings.destroy(); }
void destroyLocalAccountSettings() { g_localAccountSettings.destroy(); }
void destroyLocalAccountSensitiveSettings() { g_localAccountSensitiveSettings.destroy(); }
void destroyUserProfile() { g_userProfile.destroy(); }
void destroyUtils() { g_utils.destroy(); }
void destroyGlobalEvents() { g_globalEvents.destroy(); }
void destroyLoaderDeactivator() { g_loaderDeactivator.destroy(); }
void destroyFeatureFlags() { g_featureFlags.destroy(); }

void releaseGlobalObjects() {
  destroyEngine();
  destroyLocalAppSettings();
  destroyFeatureFlags();
  destroyGlobalEvents();
  destroyLoaderDeactivator();
  destroyLocalAccountSettings();
  destroyUserProfile();
  destroyLocalAccountSensitiveSettings();
  destroyUtils();
  // Only the pointer is cleared; the object itself is not deleted here.
  g_globalHolder = nullptr;
}

void setGlobalHolder(QObject* object) { g_globalHolder = object; }
QObject* getGlobalHolder() { return g_globalHolder; }

void quitApp(QObject* object) {
  // The flag is set even for a null object; the argument only decides whether the event loop is
  // ended and is not called itself.
  setAppQuitting();
  if (object && !QCoreApplication::closingDown()) QCoreApplication::exit(0);
}

}  // namespace global
