/*
 * Turns a typed password into the credential for biometric login in two backend steps: it asks
 * whether the profile is migrated and, if so, has its key exported. A step that fails is logged
 * and yields an empty string, which callers must treat as no credential.
 */
#include "services/keychain_credential/biometric_credential.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "core/log/log.h"
#include "core/rpc/rpc_response.h"
#include "core/utils/exception_type.h"
#include "core/utils/keccak.h"
#include "services/backend_calls/privacy_calls.h"

namespace keychain_credential {

namespace {
const vlog::Logger kLog{"keychain-credential"};

// A non-object, a missing member and a non-string one all read as empty, so an error reply's
// result can be passed unchecked.
std::string textMember(const nlohmann::ordered_json& object, const char* name) {
  if (!object.is_object()) return {};
  const auto it = object.find(name);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

std::string prepareBiometricCredential(const std::string& keyUid, const std::string& password) {
  try {
    const records::rpc::RpcResponse info = backend_calls::getProfileEncryptionInfo(keyUid);
    const auto migrated = info.result.is_object() ? info.result.find("migrated") : info.result.end();
    // An unclear reply ends here: guessing "not migrated" could keep a password where a key is
    // needed.
    if (info.error || !info.result.is_object() || !textMember(info.result, "error").empty() ||
        migrated == info.result.end() || !migrated->is_boolean()) {
      kLog.error("unexpected profile encryption info response", {{"keyUid", keyUid}});
      return {};
    }
    if (!migrated->get<bool>()) return password;
    // The export takes the hash of the password, not the typed text.
    const records::rpc::RpcResponse exported = backend_calls::exportProfileDEK(keyUid, hashPassword(password));
    const std::string dek = textMember(exported.result, "dek");
    if (dek.empty()) {
      // The reason may stand in the envelope or inside the result; the envelope's is preferred.
      const std::string err = exported.error ? exported.error->message : textMember(exported.result, "error");
      kLog.error("export-profile-dek returned no DEK", {{"keyUid", keyUid}, {"err", err}});
      return {};
    }
    return "dek:" + dek;
  } catch (const std::exception& error) {
    kLog.error("failed to prepare biometric credential",
               {{"errName", exceptionTypeName(error)}, {"errDesription", error.what()}});
    return {};
  }
}

}  // namespace keychain_credential
