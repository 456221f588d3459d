// Community calls the portal makes that the community service does not offer yet:
// links to a community or a channel, a community's public key from its private key,
// the display-name check and the promotion to control node. Each returns "" (or false)
// after a failure, which it logs without the key it was given.
#pragma once

#include <string>

namespace communities::shim {

std::string shareCommunityUrl(const std::string& method, const std::string& communityId, const std::string& chatId);
std::string communityPublicKeyFromPrivateKey(const std::string& privateKey);
bool isDisplayNameDupeOfCommunityMember(const std::string& displayName);
void promoteSelfToControlNode(const std::string& communityId);

}  // namespace communities::shim
