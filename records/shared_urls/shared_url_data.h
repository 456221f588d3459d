// What the backend reads out of the program's own links: a message link names a
// community (or none), a chat and a message; a shared link names a community, a
// channel of it or a user.
#pragma once

#include <string>

namespace records::shared_urls {

struct MessageUrlData {
  std::string communityId;
  std::string chatId;
  std::string messageId;
};

struct SharedUrlData {
  std::string communityId;  // of the "community" part
  std::string channelUuid;  // of the "channel" part
  std::string publicKey;    // of the "contact" part
  // The backend did not read the link.
  bool parseFailed = false;
};

}  // namespace records::shared_urls
