// The result of the task that lists the profile's installations, as the devices
// service reads it: {"response": the backend's list, "error": null}, or {"error": why}.
// Outside text: any input gives a result.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace signal_records {
struct InstallationDto;
}  // namespace signal_records

namespace devices {

struct InstallationsReply {
  bool succeeded = false;
  // On success, in the reply's order; a "response" that is not a list gives none.
  std::vector<std::shared_ptr<signal_records::InstallationDto>> installations;
  std::string failure;  // why not, on failure
};

InstallationsReply readInstallationsReply(std::string_view text);

}  // namespace devices
