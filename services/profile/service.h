// The profile service: the user's identity (display name, images) and showcase.
// From init on it keeps the user profile object in step with what the backend and
// the settings service announce: the profile's images from new messages, the
// display name the user saved, and name and images restored from a backup.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QString>

#include "core/events/event_subscriptions.h"
#include "qml_bridge/bridge_object.h"

class EventEmitter;
class ThreadPool;
namespace settings { class Service; }
namespace records::profile { struct ProfileShowcasePreferencesDto; }

namespace profile {

class Service : public bridge::BridgeObject {
  Q_OBJECT

 public:
  Service(std::shared_ptr<EventEmitter> events, std::shared_ptr<ThreadPool> threadpool,
          std::shared_ptr<settings::Service> settingsService);

  // Subscribes "signal:messages.new", "displayNameUpdated" and "signal:backedup.profile".
  void init();
  // The application controller's tear-down step for this service.
  void destroy();

  // Sets the user profile's large image, then its thumbnail; an empty text leaves
  // that image as it is.
  static void updateUserProfileImages(const std::string& thumbnail, const std::string& large);

  // --- the user's identity (service_identity.cpp) ---
  // Each sends its backend call at once and answers false (or two empty URLs) after
  // logging a failure; none raises.
  // "zephelext_setDisplayName", then the settings' "display-name", which announces it.
  bool setDisplayName(const std::string& displayName);
  // "zephelext_setBio", then the settings' "bio", which announces it.
  bool setBio(const std::string& bio);
  // "multiaccounts_storeIdentityImage": the backend crops the image at `imagePath` to
  // the rectangle of corners A and B and stores it; the user profile shows the new
  // images. Answers the thumbnail and the large image's URLs.
  struct StoredImages {
    std::string thumbnail;
    std::string large;
  };
  StoredImages storeIdentityImage(const std::string& keyUid, const std::string& imagePath, std::int64_t aX,
                                  std::int64_t aY, std::int64_t bX, std::int64_t bY);
  // "multiaccounts_deleteIdentityImage"; the user profile shows no image afterwards.
  bool deleteIdentityImage(const std::string& keyUid);

  // --- the showcase (service_showcase.cpp) ---
  // Loads on the task pool; "profileShowcasePreferencesLoaded" follows, or a log line
  // and "profileShowcasePreferencesLoadFailed".
  void requestProfileShowcasePreferences();
  // Saves on the task pool; "profileShowcasePreferencesSaveSucceeded" and a new load
  // follow, or "profileShowcasePreferencesSaveFailed" when the backend refused.
  void saveProfileShowcasePreferences(const records::profile::ProfileShowcasePreferencesDto& preferences);
  // The backend's limits; 0 when it answers no integer or fails.
  std::int64_t getProfileShowcaseEntriesLimit();
  std::int64_t getProfileShowcaseSocialLinksLimit();

 public slots:
  void asyncProfileShowcasePreferencesLoaded(const QString& rpcResponse);
  void asyncProfileShowcasePreferencesSaved(const QString& rpcResponse);

 private:
  bool saveIdentityText(const char* procName, const char* method, const std::string& value,
                        bool (settings::Service::*keep)(const std::string&), const char* settingsFailure);

  std::shared_ptr<EventEmitter> m_events;
  std::shared_ptr<ThreadPool> m_threadpool;
  std::shared_ptr<settings::Service> m_settingsService;
  EventSubscriptions m_subscriptions;
};

}  // namespace profile
