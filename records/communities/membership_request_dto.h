// Requests to join a community and the wallet accounts a requester reveals with
// them, read from the backend's JSON by the lenient rules. An account without an
// "address" fails the reading ("key not found: address").
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/signals/signal_reading.h"

namespace records::communities {

enum class CommunityMembershipRequestState : std::int64_t {
  Pending = 1,
  Declined = 2,
  Accepted = 3,
  Canceled = 4,
  AcceptedPending = 5,
  DeclinedPending = 6,
  AwaitingAddresses = 7,
};

// Where the user's own request to join a community stands, as the community's section
// keeps it: none, being sent, or waiting for the community's answer.
enum class RequestToJoinState : std::uint8_t { None = 0, InProgress = 1, Pending = 2 };

// Whether a state number is one of the seven states.
inline bool isMembershipRequestState(std::int64_t state) { return state >= 1 && state <= 7; }

struct RevealedAccount {
  std::string address;
  std::vector<std::int64_t> chainIds;
  bool isAirdropAddress = false;
};

struct CommunityMembershipRequestDto {
  std::string id;
  std::string publicKey;
  std::string chatId;
  std::string communityId;
  std::int64_t state = 0;  // a CommunityMembershipRequestState, stored as the backend sent it
  std::string our;
  std::vector<RevealedAccount> revealedAccounts;
};

CommunityMembershipRequestDto toCommunityMembershipRequestDto(const nlohmann::ordered_json& node);
// The accounts of an array, in order; a value that is no array gives none, an
// element that is no object is skipped.
std::vector<RevealedAccount> toRevealedAccounts(const nlohmann::ordered_json& node);
// Public key to that member's accounts; a value that is no object gives none.
std::map<std::string, std::vector<RevealedAccount>> toRevealedAccountsByMember(const nlohmann::ordered_json& node);

// The request's fields in the backend's form, which reads back to the same request.
nlohmann::ordered_json membershipRequestToJson(const CommunityMembershipRequestDto& request);

// The pull reader's form: the value read whole, then by the rules above.
struct MembershipRequestCodec {
  static void read(records::JsonReader& in, CommunityMembershipRequestDto& value);
  static void write(records::JsonWriter& out, const CommunityMembershipRequestDto& value);
};

}  // namespace records::communities

template <>
struct records::Codec<records::communities::CommunityMembershipRequestDto>
    : records::communities::MembershipRequestCodec {};
template <>
struct signal_records::Lenient<records::communities::CommunityMembershipRequestDto>
    : records::communities::MembershipRequestCodec {};
