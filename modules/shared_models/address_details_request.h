// The identity of an address-details request ("walletAccount/addressDetailsFetched"
// answers carry it back, and every popup that asks hears every answer): the current
// Unix time in whole seconds, in decimal. Two requests within one second share it.
#pragma once

#include <string>

namespace shared_models {

std::string newAddressDetailsRequestId();

}  // namespace shared_models
