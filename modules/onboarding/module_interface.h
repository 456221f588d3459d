// What the onboarding view and controller ask of the onboarding module. Each
// method's base body fails with "No implementation available" naming it; the
// module overrides every one that its view and controller call.
#pragma once

#include <cstdint>
#include <string>

#include "core/errors.h"

namespace records::accounts { struct AccountDto; }
namespace records::settings { struct SettingsDto; }
namespace devices { struct LocalPairingStatus; }
namespace records::quillet {
// Forward declarations are enough here because the methods take these types by reference; code
// that builds one or reads its fields must include the full definition.
struct QuilletExportedKeysDto;
struct QuilletStatusDto;
}

namespace onboarding {

// The methods below are not pure, so a derived class that leaves one out still compiles and fails
// only when that method is called. Mark each override with the override keyword: a changed
// signature then stops the build instead of silently leaving the throwing body in place.
class ModuleInterface {
 public:
  // Pure only to make the class abstract, since no other method is. It still needs the body given
  // below the class, because every derived destructor calls it.
  virtual ~ModuleInterface() = 0;

  // A caller holding this interface reaches only this form; the module's overload that takes an
  // account is not part of it.
  virtual void onAppLoaded() { missing("onAppLoaded"); }
  virtual void onMainLoaded() { missing("onMainLoaded"); }
  virtual void cleanupAfterMainTransition() { missing("cleanupAfterMainTransition"); }
  virtual void onMainFailedToLoad() { missing("onMainFailedToLoad"); }
  virtual void onNodeLogin(const std::string&, const records::accounts::AccountDto&,
                           const records::settings::SettingsDto&) {
    missing("onNodeLogin");
  }
  virtual std::int64_t getPasswordStrengthScore(const std::string&, const std::string&) {
    // The comma gives the return statement a value of the right type, as missing() yields void.
    // The 0 is never returned, because missing() does not come back; the false and empty strings
    // below work the same way.
    return missing("getPasswordStrengthScore"), 0;
  }
  virtual bool isProfileMigratedToDEKEncryption(const std::string&) {
    return missing("isProfileMigratedToDEKEncryption"), false;
  }
  virtual bool validMnemonic(const std::string&) { return missing("validMnemonic"), false; }
  virtual bool isMnemonicDuplicate(const std::string&) { return missing("isMnemonicDuplicate"), false; }
  virtual bool validateLocalPairingConnectionString(const std::string&) {
    return missing("validateLocalPairingConnectionString"), false;
  }
  virtual void inputConnectionStringForBootstrapping(const std::string&) {
    missing("inputConnectionStringForBootstrapping");
  }
  virtual std::string finishOnboardingFlow(std::int64_t, const std::string&) {
    return missing("finishOnboardingFlow"), std::string();
  }
  virtual void loginRequested(const std::string&, std::int64_t, const std::string&) { missing("loginRequested"); }
  virtual void onLocalPairingStatusUpdate(const devices::LocalPairingStatus&) { missing("onLocalPairingStatusUpdate"); }
  virtual void onQuilletStateUpdated(const records::quillet::QuilletStatusDto&) { missing("onQuilletStateUpdated"); }
  virtual void onQuilletExportLoginKeysFailure(const std::string&) { missing("onQuilletExportLoginKeysFailure"); }
  virtual void onQuilletExportLoginKeysSuccess(const records::quillet::QuilletExportedKeysDto&) {
    missing("onQuilletExportLoginKeysSuccess");
  }
  virtual void onAccountLoginError(const std::string&) { missing("onAccountLoginError"); }
  virtual void onMessengerStarted(const std::string&) { missing("onMessengerStarted"); }
  virtual void onQuilletAccountConverted(bool) { missing("onQuilletAccountConverted"); }
  virtual void requestSaveBiometrics(const std::string&, const std::string&) { missing("requestSaveBiometrics"); }
  virtual void requestDeleteBiometrics(const std::string&) { missing("requestDeleteBiometrics"); }
  virtual void requestLocalBackup(const std::string&) { missing("requestLocalBackup"); }
  virtual void prepareQuilletModule() { missing("prepareQuilletModule"); }
  virtual void destroyQuilletModule() { missing("destroyQuilletModule"); }
  virtual std::string requestDeleteMultiaccount(const std::string&) {
    return missing("requestDeleteMultiaccount"), std::string();
  }

 private:
  // The name is a hand-written literal, so renaming a method means changing its text too. The
  // noreturn promise holds only while throwNoImplementation throws on every path.
  [[noreturn]] static void missing(const char* method) { throwNoImplementation(method); }
};

// Inline because several source files may include this header, and a plain definition would then
// clash at link time.
inline ModuleInterface::~ModuleInterface() = default;

}  // namespace onboarding
