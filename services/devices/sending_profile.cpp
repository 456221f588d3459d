#include "services/devices/sending_profile.h"

#include <filesystem>

#include "core/config/process_state.h"
#include "core/utils/keccak.h"
#include "services/global/process_objects.h"
#include "services/global/user_profile.h"

namespace devices {

SendingProfile loggedInProfile() {
  const auto* profile = global::getUserProfile();
  if (!profile) return {};
  return {profile->getKeyUid().toStdString(), profile->getMigratedToColdWallet()};
}

std::string backendPassword(const std::string& password, bool onCard) {
  return onCard ? password : hashPassword(password);
}

std::string profileKeystorePath(const std::string& keyUid) {
  return (std::filesystem::path(startup::folders().keystoreFolder) / keyUid).string();
}

}  // namespace devices
