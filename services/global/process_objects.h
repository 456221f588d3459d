// The process-wide objects: each accessor creates its object on first use and
// returns the single instance; the matching destroy deletes it (a later accessor
// call would create a new one). All of them live on the main thread. A creation
// that fails passes its error on and leaves the slot empty.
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

// The store is opened at once on the data folder's "qt/global" file.
LocalAppSettings* getLocalAppSettings();
// The settings folder is the data folder's "qt"; no file is open yet.
LocalAccountSettings* getLocalAccountSettings();
LocalAccountSensitiveSettings* getLocalAccountSensitiveSettings();
// Creates the local account settings first when needed.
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
void destroyUtils();
void destroyGlobalEvents();
void destroyLoaderDeactivator();
void destroyFeatureFlags();

// Releases every process-wide object at the program's end. The QML engine goes
// first, so that interface code running while it is torn down never reaches an
// object already released; then local application settings, feature flags,
// global events, loader deactivator, local account settings, user profile, local
// account sensitive settings, utilities and the application holder.
void releaseGlobalObjects();

// The object held for the whole run (the Qt application object); the holder
// does not own it. Storing the object already held keeps it.
void setGlobalHolder(QObject* object);
QObject* getGlobalHolder();

// Starts quitting: sets the process-wide quitting flag (from then on task results
// and backend signals are dropped); with an object given, and unless Qt already
// closes down, the event loop ends with exit code 0.
void quitApp(QObject* object);

}  // namespace global
