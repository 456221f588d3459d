// The backend's reply to a device-bootstrapping call, as the devices service reads
// it: only a JSON object whose "error" is null is a success, and then it names the
// installation this device paired with. Outside text: any input gives a result.
#pragma once

#include <string>
#include <string_view>

namespace devices {

struct BootstrappingReply {
  bool succeeded = false;
  std::string installationId;  // on success; empty when it is not a text
  std::string failure;         // why not, on failure
  // The reply's "error" as JSON when it was neither null nor a non-empty text.
  std::string nonStringError;
};

BootstrappingReply readBootstrappingReply(std::string_view text);

}  // namespace devices
