/*
 * Maps QML's integers to the flow and login enumerations, and these to their names. Both
 * directions take their bounds from the name tables.
 */
#include "modules/onboarding/flows.h"

#include <array>

namespace onboarding {

namespace {

// Indexed by the enumerator's value, so a new flow needs its name at the matching position;
// without one flowFromInt turns it into Unknown.
constexpr std::array<std::string_view, 13> kFlowNames = {
    "Unknown",
    "CreateProfileWithPassword",
    "CreateProfileWithSeedphrase",
    "CreateProfileWithQuilletNewSeedphrase",
    "CreateProfileWithQuilletExistingSeedphrase",
    "LoginWithSeedphrase",
    "LoginWithSyncing",
    "LoginWithQuillet",
    "LoginWithLostQuilletSeedphrase",
    "LoginWithRestoredQuillet",
    "OnboardingLoginWithQuillet",
    "OnboardingImportNewKeyPair",
    "OnboardingImportSeedPhrase",
};

constexpr std::array<std::string_view, 4> kMethodNames = {"Unknown", "Password", "Quillet", "Mnemonic"};

}  // namespace

std::string_view flowText(OnboardingFlow flow) {
  const auto index = std::size_t(flow);
  return index < kFlowNames.size() ? kFlowNames[index] : std::string_view();
}

std::string_view loginMethodText(LoginMethod method) {
  const auto index = std::size_t(method);
  return index < kMethodNames.size() ? kMethodNames[index] : std::string_view();
}

OnboardingFlow flowFromInt(long long value) {
  // Checked before the cast because the enumeration is one byte wide: 257 would wrap to 1,
  // CreateProfileWithPassword. 12 passes, while 13 and -1 become Unknown.
  return value > 0 && value < static_cast<long long>(kFlowNames.size()) ? OnboardingFlow(value)
                                                                       : OnboardingFlow::Unknown;
}

LoginMethod loginMethodFromInt(long long value) {
  return value > 0 && value < static_cast<long long>(kMethodNames.size()) ? LoginMethod(value)
                                                                         : LoginMethod::Unknown;
}

}  // namespace onboarding
