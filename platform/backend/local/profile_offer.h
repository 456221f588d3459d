// Offering the logged-in profile to another local device: the sender's configuration
// {"senderConfig":{"keyUID","password",…},"serverConfig":{"timeout":ms}} names the
// profile and carries its password (checked here); the answer is the "vxp1:"
// connection string the other device is given. What is offered is sealed under the
// string's token, once, until the timeout. A failure is thrown (the export answers
// {"error":why}).
#pragma once

#include <string>

namespace local_backend::profiles {

std::string connectionStringForBootstrapping(const std::string& configJson);

}  // namespace local_backend::profiles
