// The error text a send's report carries when the user declined to sign (closed the
// password or PIN prompt): the one failure QML tells apart from the others, which it
// shows as they come (QML: WalletText.sendFailure(error) === SendFailure.Cancelled).
#pragma once

#include <string_view>

namespace records::wallet {

inline constexpr std::string_view kAuthenticationCanceled = "authenticationCanceled";

}  // namespace records::wallet
