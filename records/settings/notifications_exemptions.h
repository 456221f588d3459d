// One chat's or one community's exceptions to the global notification settings.
#pragma once

#include <string>

namespace records::settings {

struct NotificationsExemptions {
  bool muteAllMessages = false;
  std::string personalMentions = "SendAlerts";
  std::string globalMentions = "SendAlerts";
  std::string otherMessages = "TurnOff";
};

}  // namespace records::settings
