// What QML reports the user has just done: a finished onboarding flow, or the way
// a stored profile is to be logged into.
#pragma once

#include <cstdint>
#include <string_view>

namespace onboarding {

enum class OnboardingFlow : std::uint8_t {
  Unknown = 0,
  CreateProfileWithPassword = 1,
  CreateProfileWithSeedphrase = 2,
  CreateProfileWithQuilletNewSeedphrase = 3,
  CreateProfileWithQuilletExistingSeedphrase = 4,
  LoginWithSeedphrase = 5,
  LoginWithSyncing = 6,
  LoginWithQuillet = 7,
  LoginWithLostQuilletSeedphrase = 8,
  LoginWithRestoredQuillet = 9,
  OnboardingLoginWithQuillet = 10,
  OnboardingImportNewKeyPair = 11,
  OnboardingImportSeedPhrase = 12,
};

enum class LoginMethod : std::uint8_t { Unknown = 0, Password = 1, Quillet = 2, Mnemonic = 3 };

// The value's name; the empty text for a value outside the enumeration.
std::string_view flowText(OnboardingFlow flow);
std::string_view loginMethodText(LoginMethod method);

// QML's integers: a value outside the enumeration is Unknown, and rejected as such.
OnboardingFlow flowFromInt(long long value);
LoginMethod loginMethodFromInt(long long value);

}  // namespace onboarding
