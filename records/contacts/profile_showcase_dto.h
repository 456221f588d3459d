// A contact's profile showcase: the communities, accounts, collectibles, tokens
// and social links the contact chose to show, in the order of the reply. Entries
// read leniently; an entry that is not an object is an empty entry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/contacts/contacts_dto.h"

namespace records::contacts {

struct ProfileShowcaseCommunity {
  std::string communityId;
  std::int64_t order = 0;
  std::uint8_t membershipStatus = 0;  // 0 to 2
};
struct ProfileShowcaseAccount {
  std::string contactId;
  std::string address;
  std::string name;
  std::string colorId;  // a text here
  std::string emoji;
  std::int64_t order = 0;
};
struct ProfileShowcaseCollectible {
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::string tokenId;
  std::int64_t order = 0;
};
struct ProfileShowcaseVerifiedToken {
  std::string symbol;
  std::int64_t order = 0;
};
struct ProfileShowcaseUnverifiedToken {
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::int64_t order = 0;
};
struct ProfileShowcaseSocialLink {
  std::string text;
  std::string url;
  std::int64_t order = 0;
};

struct ProfileShowcaseDto {
  std::string contactId;
  std::vector<std::shared_ptr<ProfileShowcaseCommunity>> communities;
  std::vector<std::shared_ptr<ProfileShowcaseAccount>> accounts;
  std::vector<std::shared_ptr<ProfileShowcaseCollectible>> collectibles;
  std::vector<std::shared_ptr<ProfileShowcaseVerifiedToken>> verifiedTokens;
  std::vector<std::shared_ptr<ProfileShowcaseUnverifiedToken>> unverifiedTokens;
  std::vector<std::shared_ptr<ProfileShowcaseSocialLink>> socialLinks;
};

std::shared_ptr<ProfileShowcaseAccount> toProfileShowcaseAccount(const nlohmann::ordered_json& node);
// The showcase of a reply's result; each of the six list keys must be there
// (raises "key not found: <key>"), a null list is empty.
std::shared_ptr<ProfileShowcaseDto> toProfileShowcaseDto(const nlohmann::ordered_json& result);

}  // namespace records::contacts
