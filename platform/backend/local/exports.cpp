// The C exports of libveltrix over the local backend. No exception leaves an export;
// every reply is a malloc'ed text released with Free.
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/backend/local/backend.h"
#include "platform/backend/local/call_journal.h"
#include "platform/backend/local/keystore_transfer.h"
#include "platform/backend/local/node_config_store.h"
#include "platform/backend/local/pairing_string.h"
#include "platform/backend/local/profile_offer.h"
#include "platform/backend/local/request_text.h"
#include "platform/backend/veltrix_backend.h"

namespace {

using local_backend::Backend;
using nlohmann::ordered_json;

using local_backend::giveText;
char* give(const std::string& text) { return giveText(text); }

// Runs the body at once and hands its text out as the reply, so the lambdas may capture the
// export's arguments by reference. An exception becomes an object with "error", which is how a C
// caller learns of the failure.
template <typename F>
char* guarded(F&& body) {
  try {
    return give(body());
  } catch (const std::exception& error) {
    return give(ordered_json{{"error", error.what()}}.dump());
  } catch (...) {
    // Written out as a literal because nothing is known here about what was thrown, so there is no
    // message to pass on.
    return give(R"({"error":"internal error"})");
  }
}

using local_backend::statusReply;
// 0..4 from length and the kinds of characters; a password that repeats one of the
// user's own inputs scores 0.
int passwordScore(const std::string& password, const ordered_json& userInputs) {
  // Only a whole, exact match scores 0; a password that merely contains an input is scored as
  // usual. Empty inputs are skipped, and anything but an array is ignored.
  if (userInputs.is_array())
    for (const auto& input : userInputs)
      if (input.is_string() && !input.get<std::string>().empty() && input.get<std::string>() == password) return 0;
  bool lower = false, upper = false, digit = false, other = false;
  // The character tests need a value in the range of unsigned char, so bytes above 127 are not
  // passed as negatives. In the default "C" locale such bytes count as other, so a letter outside
  // ASCII adds that kind.
  for (unsigned char c : password) {
    lower |= std::islower(c) != 0;
    upper |= std::isupper(c) != 0;
    digit |= std::isdigit(c) != 0;
    other |= !std::isalnum(c);
  }
  // Each flag adds 0 or 1, so "abc123" has two kinds.
  const int kinds = lower + upper + digit + other;
  // "Password1" has 9 characters of three kinds: one point for reaching 8, one for two kinds from
  // 6 on, none for 12 or for three kinds from 10 on, so it scores 2. "abcdefgh" scores 1, and all
  // four conditions together give 4.
  int score = 0;
  if (password.size() >= 8) ++score;
  if (password.size() >= 12) ++score;
  if (kinds >= 2 && password.size() >= 6) ++score;
  if (kinds >= 3 && password.size() >= 10) ++score;
  return score;
}

}  // namespace

extern "C" {

// Replies come from malloc and so go back through std::free, not delete; a null pointer is allowed
// and does nothing.
void Free(void* text) { std::free(text); }

char* CallPrivateRPC(char* inputJSON) {
  // The request is recorded before it is run, so the journal holds it even when the call fails.
  local_backend::journal::recordRequest(inputJSON);
  return guarded([&] { return Backend::instance().callRpc(inputJSON); });
}

// There is no reply to release here, and the call leaves no entry in the journal.
void SetSignalEventCallback(VeltrixSignalCallback callback) { Backend::instance().setSignalCallback(callback); }

char* InitializeApplication(char* requestJSON) {
  local_backend::journal::recordExport("InitializeApplication", requestJSON);
  // The backend is fetched inside the lambda, so an exception thrown on its first use becomes an
  // error reply like one from the call itself. The other exports that go through
  // Backend::instance() under guarded share this order: journal first, then the guarded call.
  return guarded([&] { return Backend::instance().initializeApplication(requestJSON); });
}
char* GetActiveAccount(void) {
  // A null request marks an export that takes no arguments.
  local_backend::journal::recordExport("GetActiveAccount", nullptr);
  return guarded([] { return Backend::instance().activeAccount(); });
}
char* LoginAccount(char* requestJSON) {
  local_backend::journal::recordExport("LoginAccount", requestJSON);
  return guarded([&] { return Backend::instance().loginAccount(requestJSON); });
}
char* Logout(void) {
  local_backend::journal::recordExport("Logout", nullptr);
  return guarded([] { return Backend::instance().logout(); });
}
char* DeleteMultiaccount(char* requestJSON) {
  local_backend::journal::recordExport("DeleteMultiaccount", requestJSON);
  return guarded([&] { return Backend::instance().deleteMultiaccount(requestJSON); });
}
char* GetNodeConfig(void) {
  local_backend::journal::recordExport("GetNodeConfig", nullptr);
  return guarded([] { return Backend::instance().nodeConfig(); });
}
// No media server: images are file:// URLs.
char* ImageServerTLSCert(void) {
  local_backend::journal::recordExport("ImageServerTLSCert", nullptr);
  // Even the empty reply is an allocated text, so the caller releases it like the others.
  return give("");
}

char* GetProfileEncryptionInfo(char* requestJSON) {
  local_backend::journal::recordExport("GetProfileEncryptionInfo", requestJSON);
  // The answer is constant and does not depend on the request: every profile is reported as
  // migrated.
  return give(R"({"migrated":true,"error":""})");
}

char* GetPasswordStrengthScore(char* requestJSON) {
  local_backend::journal::recordExport("GetPasswordStrengthScore", requestJSON);
  return guarded([&] {
    // A null request is read as empty text. That fails to parse without throwing and gives score
    // 0, as does a request without a text password.
    auto doc = ordered_json::parse(requestJSON ? requestJSON : "", nullptr, false);
    if (!doc.is_object() || !doc.contains("password") || !doc["password"].is_string())
      return ordered_json{{"score", 0}}.dump();
    // Missing "userInputs" becomes an empty array, so the password is then judged by length and
    // kinds alone.
    return ordered_json{{"score", passwordScore(doc["password"].get<std::string>(),
                                                doc.value("userInputs", ordered_json::array()))}}
        .dump();
  });
}

char* ValidateConnectionString(char* connectionString) {
  local_backend::journal::recordExportArgs("ValidateConnectionString", {{"connectionString", connectionString}});
  // The reply is plain text, not JSON: empty for a string that reads as a pairing string,
  // otherwise the fixed refusal message.
  return give(local_backend::readPairingString(connectionString ? connectionString : "")
                  ? ""
                  : local_backend::kInvalidPairingString);
}

// Status calls that have nothing to do yet beyond answering success.
char* ConnectionChange(char* requestJSON) {
  local_backend::journal::recordExport("ConnectionChange", requestJSON);
  // An empty error text is the success form of the status reply.
  return give(statusReply(""));
}
// Kept in the profile's node configuration.
char* SetProfileLogMaxBackups(char* requestJSON) {
  local_backend::journal::recordExport("SetProfileLogMaxBackups", requestJSON);
  return guarded([&] { return local_backend::setProfileLogMaxBackups(requestJSON); });
}

char* CreateAccountAndLogin(char* requestJSON) {
  local_backend::journal::recordExport("CreateAccountAndLogin", requestJSON);
  // Creating and restoring share createAccount; the flag is false here and true in
  // RestoreAccountAndLogin, so a change to that method affects both exports.
  return guarded([&] { return Backend::instance().createAccount(requestJSON, false); });
}
char* RestoreAccountAndLogin(char* requestJSON) {
  local_backend::journal::recordExport("RestoreAccountAndLogin", requestJSON);
  return guarded([&] { return Backend::instance().createAccount(requestJSON, true); });
}
char* ChangeDatabasePasswordV2(char* requestJSON) {
  local_backend::journal::recordExport("ChangeDatabasePasswordV2", requestJSON);
  return guarded([&] { return Backend::instance().changePassword(requestJSON); });
}
char* ConvertToQuilletAccount(char* accountJSON, char* settingsJSON, char* keycardUID, char* password,
                              char* newPassword) {
  // An export with several arguments records each under a name, where a single request is recorded
  // as one text.
  local_backend::journal::recordExportArgs("ConvertToQuilletAccount", {{"account", accountJSON},
                                                                {"settings", settingsJSON},
                                                                {"keycardUID", keycardUID},
                                                                {"password", password},
                                                                {"newPassword", newPassword}});
  return guarded([&] { return Backend::instance().convertToQuillet(accountJSON, keycardUID, password, newPassword); });
}
char* ConvertToRegularAccount(char* mnemonic, char* currPassword, char* newPassword) {
  local_backend::journal::recordExportArgs("ConvertToRegularAccount",
                                          {{"mnemonic", mnemonic}, {"currPassword", currPassword}, {"newPassword", newPassword}});
  // Both passwords and the mnemonic are passed as plain C strings, not wrapped in a JSON request
  // as in ChangeDatabasePasswordV2.
  return guarded([&] { return Backend::instance().convertToRegular(mnemonic, currPassword, newPassword); });
}
char* LoadLocalBackup(char* requestJSON) {
  local_backend::journal::recordExport("LoadLocalBackup", requestJSON);
  return guarded([&] { return Backend::instance().loadLocalBackup(requestJSON); });
}
char* PerformLocalBackup(void) {
  local_backend::journal::recordExport("PerformLocalBackup", nullptr);
  return guarded([&] { return Backend::instance().performLocalBackup(); });
}
char* ExportProfileDEK(char* requestJSON) {
  local_backend::journal::recordExport("ExportProfileDEK", requestJSON);
  return guarded([&] { return Backend::instance().exportProfileDek(requestJSON); });
}

// Receiving a profile from another device: the caller runs this on a worker of its
// own, so the call waits for the other device. A string that does not read is
// refused before any connection; every other ending is reported as a pairing step too.
char* InputConnectionStringForBootstrapping(char* connectionString, char* configJSON) {
  local_backend::journal::recordExportArgs("InputConnectionStringForBootstrapping",
                                          {{"connectionString", connectionString}, {"config", configJSON}});
  return guarded([&] {
    // A null argument becomes empty text first, because a C++ string must not be built from a null
    // pointer. The call blocks its thread until the transfer has ended.
    return local_backend::profiles::receiveProfile(connectionString ? connectionString : "",
                                                   configJSON ? configJSON : "");
  });
}
// Offering this profile to another device: the connection string at once, the offer
// served from a thread of its own until its timeout.
char* GetConnectionStringForBootstrappingAnotherDevice(char* configJSON) {
  local_backend::journal::recordExport("GetConnectionStringForBootstrappingAnotherDevice", configJSON);
  // The reply is available while the offer is still running, so receiving it does not mean that a
  // device has connected.
  return guarded([&] { return local_backend::profiles::connectionStringForBootstrapping(configJSON ? configJSON : ""); });
}
char* GetConnectionStringForExportingKeypairsKeystores(char* configJSON) {
  local_backend::journal::recordExport("GetConnectionStringForExportingKeypairsKeystores", configJSON);
  // Keystores have a pair of exports of their own: this one answers with the connection string,
  // and InputConnectionStringForImportingKeypairsKeystores takes such a string on the other side.
  return guarded([&] { return local_backend::keystores::connectionStringForExporting(configJSON ? configJSON : ""); });
}
char* InputConnectionStringForImportingKeypairsKeystores(char* connectionString, char* configJSON) {
  local_backend::journal::recordExportArgs("InputConnectionStringForImportingKeypairsKeystores",
                                          {{"connectionString", connectionString}, {"config", configJSON}});
  return guarded([&] {
    // Both arguments get the same null handling as in the profile transfer, and a failure thrown
    // during the import comes back as an error reply.
    return local_backend::keystores::importFromConnectionString(connectionString ? connectionString : "",
                                                                configJSON ? configJSON : "");
  });
}

}  // extern "C"
