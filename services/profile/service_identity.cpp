// The identity operations of the profile service: display name, bio and the
// profile picture, each one synchronous backend call on the main thread.
#include <nlohmann/json.hpp>

#include <exception>

#include "core/log/log.h"
#include "core/rpc/rpc_core.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/exception_type.h"
#include "records/contacts/contacts_dto.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"
#include "services/profile/service.h"
#include "services/settings/service.h"

namespace profile {

namespace {

using json = nlohmann::ordered_json;

const vlog::Logger kLog{"profile-service"};

void logFailure(const char* procName, const std::exception& error) {
  kLog.error("error: ", {{"procName", procName}, {"errName", exceptionTypeName(error)}, {"errDesription", error.what()}});
}

}  // namespace

// The backend's own call first, then the setting, which the settings service keeps and
// announces.
bool Service::saveIdentityText(const char* procName, const char* method, const std::string& value,
                               bool (settings::Service::*keep)(const std::string&), const char* settingsFailure) {
  // The try spans both steps, so a failure raised by either the backend call or the setting ends
  // as one log line under `procName` and false.
  try {
    // The reply is not looked at: a refusal has to arrive as an exception, which skips the
    // setting, so the settings never take a value the backend turned down.
    callPrivateRPC(method, json::array({value}));
    // By this point the backend has accepted the value and nothing here takes it back. False can
    // therefore also mean that only the setting was not kept, a null settings service included.
    if (!m_settingsService || !(m_settingsService.get()->*keep)(value)) {
      kLog.error(settingsFailure);
      return false;
    }
    return true;
  } catch (const std::exception& error) {
    logFailure(procName, error);
    return false;
  }
}

bool Service::setDisplayName(const std::string& displayName) {
  return saveIdentityText("setDisplayName", "zephelext_setDisplayName", displayName,
                          &settings::Service::saveDisplayName, "could not save display name to the settings");
}

bool Service::setBio(const std::string& bio) {
  return saveIdentityText("setBio", "zephelext_setBio", bio, &settings::Service::saveBio,
                          "could not set bio to the settings");
}

Service::StoredImages Service::storeIdentityImage(const std::string& keyUid, const std::string& imagePath,
                                                  std::int64_t aX, std::int64_t aY, std::int64_t bX, std::int64_t bY) {
  try {
    const json result =
        callPrivateRPC("multiaccounts_storeIdentityImage", json::array({keyUid, imagePath, aX, aY, bX, bY})).result;
    // This test comes before the one for emptiness because empty() is also true for a JSON null,
    // which would otherwise be logged as an empty array.
    if (!result.is_array()) {
      kLog.error("error: ", {{"procName", "storeIdentityImage"}, {"errDesription", "response is not an array"}});
      return {};
    }
    if (result.empty()) {
      kLog.error("error: array of stored images is empty");
      return {};
    }
    const auto images = records::contacts::toImagesFromArray(result);
    updateUserProfileImages(images.thumbnail, images.large);
    // The URLs are returned as read. If one is empty, the caller gets an empty text for it while
    // the user profile keeps the image it had.
    return {images.thumbnail, images.large};
  } catch (const std::exception& error) {
    logFailure("storeIdentityImage", error);
    return {};
  }
}

bool Service::deleteIdentityImage(const std::string& keyUid) {
  try {
    callPrivateRPC("multiaccounts_deleteIdentityImage", json::array({keyUid}));
    // Reached only once the backend call has returned without raising, so a failed delete leaves
    // the shown picture alone. The setters are called directly because updateUserProfileImages
    // skips empty texts and so cannot clear an image.
    global::UserProfile* profile = global::getUserProfile();
    profile->setLargeImage(QString());
    profile->setThumbnailImage(QString());
    return true;
  } catch (const std::exception& error) {
    logFailure("deleteIdentityImage", error);
    return false;
  }
}

}  // namespace profile
