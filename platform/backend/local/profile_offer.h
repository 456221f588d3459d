// A profile moving to another local device. The sender's configuration
// {"senderConfig":{"keyUID","password","chatKey",…},"serverConfig":{"timeout":ms}}
// names the logged-in profile and carries its password (checked here); the answer is
// the "vxp1:" connection string the other device is given. What is offered (the
// profile's account, sealed secrets and database) goes sealed under the string's
// token, once, until the timeout; the receiver answers with its installation, which
// the sender keeps as a paired device. Each side reports its steps as "localPairing"
// signals. A sender's failure is thrown (the export answers {"error":why}).
#pragma once

#include <string>

namespace local_backend::profiles {

// The most a profile sent may take.
inline constexpr std::size_t kMaxProfilePayload = 80 * 1024 * 1024;

std::string connectionStringForBootstrapping(const std::string& configJson);

// The receiver's side, waiting for the other device: {"error":null,"installationId":id}
// once the profile is kept here, so that a login with its password opens it, else
// {"error":why}.
std::string receiveProfile(const std::string& connectionString, const std::string& configJson);

}  // namespace local_backend::profiles
