// The process-wide QObjects that QML sees as root context properties. Each
// accessor creates its object on first use and returns the single instance; the
// matching destroy deletes it (a later accessor call would create a new one).
// All of them live on the main thread.
#pragma once

class QObject;
class FeatureFlags;

namespace global {

class LocalAppSettings;
class LocalAccountSettings;
class LocalAccountSensitiveSettings;
class UserProfile;
class Utils;
class GlobalEvents;
class LoaderDeactivator;

LocalAppSettings* getLocalAppSettings();
LocalAccountSettings* getLocalAccountSettings();
LocalAccountSensitiveSettings* getLocalAccountSensitiveSettings();
UserProfile* getUserProfile();
Utils* getUtils();
GlobalEvents* getGlobalEvents();
LoaderDeactivator* getLoaderDeactivator();
// The feature flags of this run, read at start-up.
FeatureFlags* getFeatureFlags();

void destroyLocalAppSettings();
void destroyLocalAccountSettings();
void destroyLocalAccountSensitiveSettings();
void destroyUserProfile();
void destroyLoaderDeactivator();
void destroyFeatureFlags();

// The object held for the whole run (the Qt application object); the holder
// does not own it.
void setGlobalHolder(QObject* object);
QObject* getGlobalHolder();

// Starts quitting: from now on task results and backend signals are dropped.
// With an object given, and unless Qt already closes down, the event loop ends
// with exit code 0.
void quitApp(QObject* object);

}  // namespace global
