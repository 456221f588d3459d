// The ENS service's task bodies, run on a pool worker with their argument's text:
// the availability of a name (CheckEnsAvailabilityTaskArg), a name's details
// (EnsUsernamDetailsTaskArg) and the registrar's address (GetEnsRegisteredAddressTaskArg).
#pragma once

#include <string_view>

namespace ens {

void checkEnsAvailabilityTask(std::string_view argText);
void ensUsernameDetailsTask(std::string_view argText);
void getEnsRegisteredAddressTask(std::string_view argText);

}  // namespace ens
