// Records of the community signals: found communities, the curated list, the
// stages of history archives, member reevaluation and community token transactions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signals/signal.h"
#include "records/communities/community_dto.h"
#include "records/community_tokens/community_token_dto.h"
#include "records/community_tokens/community_token_types.h"
#include "records/signals/signal_reading.h"

namespace signal_records {

// "community.found": the whole event value is the community.
struct CommunitySignal : Signal {
  records::communities::CommunityDto community;
};

// "curated.communities.update": communities are the member values of the
// "communities" object, in member order.
struct CuratedCommunitiesSignal : Signal {
  std::vector<records::communities::CommunityDto> communities;
  std::vector<std::string> unknownCommunities;
};

// The eleven history archive signals; the three of downloads and imports carry
// only the community id.
struct HistoryArchivesSignal : Signal {
  std::string communityId;
  std::int64_t from = 0;
  std::int64_t to = 0;
};

// "community.memberReevaluationStatus"; status is 0, 1 or 2 (0 for anything else).
struct CommunityMemberReevaluationStatusSignal : Signal {
  std::string communityId;
  std::uint8_t status = 0;
};

// "communityToken.communityTokenTransactionStatusChanged".
struct CommunityTokenTransactionStatusChangedSignal : Signal {
  std::int64_t sendType = 0;
  bool success = false;
  std::string hash;
  community_tokens::CommunityTokenDto communityToken;
  community_tokens::CommunityTokenDto ownerToken;
  community_tokens::CommunityTokenDto masterToken;
  std::string errorString;
};

// "communityToken.communityTokenAction"; an action type outside the enum is
// logged and read as Unknown.
struct CommunityTokenActionSignal : Signal {
  community_tokens::CommunityTokenDto communityToken;
  community_tokens::CommunityTokenActionType actionType = community_tokens::CommunityTokenActionType::Unknown;
};

// The values of an object's members as a list; anything but an object is an empty list.
template <class T>
struct MemberValues {
  static void read(JsonReader& in, std::vector<T>& value) {
    value.clear();
    forEachMember(in, [&](std::string_view) { Lenient<T>::read(in, value.emplace_back()); });
  }
  static void write(JsonWriter& out, const std::vector<T>& value) { Lenient<std::vector<T>>::write(out, value); }
};

struct ReevaluationStatusCodec {
  static void read(JsonReader& in, std::uint8_t& value);
  static void write(JsonWriter& out, std::uint8_t value) { out.integer(value); }
};

struct TokenActionTypeCodec {
  static void read(JsonReader& in, community_tokens::CommunityTokenActionType& value);
  static void write(JsonWriter& out, community_tokens::CommunityTokenActionType value) {
    out.integer(static_cast<std::int64_t>(value));
  }
};

constexpr auto recordFields(Of<CuratedCommunitiesSignal>) {
  using S = CuratedCommunitiesSignal;
  return table<S>("CuratedCommunitiesSignal",
                  required("communities", &S::communities, MemberValues<records::communities::CommunityDto>{}),
                  required("unknownCommunities", &S::unknownCommunities));
}
constexpr auto recordFields(Of<HistoryArchivesSignal>) {
  using S = HistoryArchivesSignal;
  return table<S>("HistoryArchivesSignal", lenient("communityId", &S::communityId), lenient("from", &S::from),
                  lenient("to", &S::to));
}
constexpr auto recordFields(Of<CommunityMemberReevaluationStatusSignal>) {
  using S = CommunityMemberReevaluationStatusSignal;
  return table<S>("CommunityMemberReevaluationStatusSignal", lenient("communityId", &S::communityId),
                  field("status", &S::status, ReevaluationStatusCodec{}));
}
constexpr auto recordFields(Of<CommunityTokenTransactionStatusChangedSignal>) {
  using S = CommunityTokenTransactionStatusChangedSignal;
  return table<S>("CommunityTokenTransactionStatusChangedSignal", lenient("sendType", &S::sendType),
                  lenient("success", &S::success), lenient("hash", &S::hash),
                  lenient("communityToken", &S::communityToken), lenient("ownerToken", &S::ownerToken),
                  lenient("masterToken", &S::masterToken), lenient("errorString", &S::errorString));
}
constexpr auto recordFields(Of<CommunityTokenActionSignal>) {
  using S = CommunityTokenActionSignal;
  return table<S>("CommunityTokenActionSignal", lenient("communityToken", &S::communityToken),
                  field("actionType", &S::actionType, TokenActionTypeCodec{}));
}

std::shared_ptr<Signal> decodeCommunitySignal(SignalType type, std::string_view signalText);
// Reads the keys its signal type carries.
std::shared_ptr<Signal> decodeHistoryArchivesSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
