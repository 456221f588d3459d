// Identities of address-details requests ("walletAccount/addressDetailsFetched" answers
// carry them back): a prefix naming the popup and a number from one process-wide
// counter, so that two requests never share one, however close together they start.
#pragma once

#include <string>
#include <string_view>

namespace shared_models {

std::string nextAddressDetailsRequestId(std::string_view prefix);

}  // namespace shared_models
