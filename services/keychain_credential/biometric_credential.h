// The secret kept for biometric login: the password for a profile whose database is
// not encrypted under a data-encryption key, "dek:" and the exported key for one that
// is. Neither the password nor the key is ever logged.
#pragma once

#include <string>

namespace keychain_credential {

// The credential for the profile of keyUid from its typed password; "" when none
// could be made (the profile's encryption state unreadable, no key exported).
std::string prepareBiometricCredential(const std::string& keyUid, const std::string& password);

}  // namespace keychain_credential
