// The community records that backend signals and replies carry. The communities
// service extends them with the fields it shows; the signal records carry them whole.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "records/signals/signal_reading.h"

namespace records::communities {

// A community as the backend sends it. Every key is optional and a value that is
// not an object is a community with every field at its default: reading it never fails.
struct CommunityDto {
  std::string id;
};

// One community's settings.
struct CommunitySettingsDto {
  std::string communityId;
  bool historyArchiveSupportEnabled = false;
};

// One request to join a community.
struct CommunityMembershipRequestDto {
  std::string id;
};

constexpr auto recordFields(records::Of<CommunityDto>) {
  return records::table<CommunityDto>("CommunityDto", signal_records::lenient("id", &CommunityDto::id));
}
constexpr auto recordFields(records::Of<CommunitySettingsDto>) {
  return records::table<CommunitySettingsDto>(
      "CommunitySettingsDto", records::field("communityId", &CommunitySettingsDto::communityId),
      records::field("historyArchiveSupportEnabled", &CommunitySettingsDto::historyArchiveSupportEnabled));
}
constexpr auto recordFields(records::Of<CommunityMembershipRequestDto>) {
  return records::table<CommunityMembershipRequestDto>("CommunityMembershipRequestDto",
                                                       records::field("id", &CommunityMembershipRequestDto::id));
}

CommunityDto toCommunityDto(const nlohmann::ordered_json& value);
CommunitySettingsDto toCommunitySettingsDto(const nlohmann::ordered_json& value);
CommunityMembershipRequestDto toCommunityMembershipRequestDto(const nlohmann::ordered_json& value);

}  // namespace records::communities

template <>
struct records::Codec<records::communities::CommunityDto>
    : signal_records::LenientRecordCodec<records::communities::CommunityDto> {};
