// What a pairing that sends from this device says about the logged-in profile: its
// key UID, where its keys are kept, and the password in the form the backend checks
// (hashed, unless the profile's keys are on a card). The password is never logged.
#pragma once

#include <string>

namespace devices {

struct SendingProfile {
  std::string keyUid;
  bool onCard = false;
};
SendingProfile loggedInProfile();

std::string backendPassword(const std::string& password, bool onCard);
// The profile's keystore: the keystore folder and the key UID joined with "/".
std::string profileKeystorePath(const std::string& keyUid);

}  // namespace devices
