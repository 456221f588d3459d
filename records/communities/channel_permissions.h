// The permission check of one channel: whether the user may view it, and may view
// and post in it, with the outcome of every criterion of every permission. Read
// by the lenient rules: a member that is missing or of another kind leaves the
// default, so no shape of the backend's answer fails the reading.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/messages/lenient_record.h"

namespace records::communities {

struct CheckPermissionsResult {
  std::vector<bool> criteria;  // one per criterion, in the permission's order
};

struct ChannelPermissionsResult {
  bool satisfied = false;
  std::map<std::string, CheckPermissionsResult> permissions;  // by permission id
};

struct CheckChannelPermissionsResponse {
  ChannelPermissionsResult viewOnlyPermissions;
  ChannelPermissionsResult viewAndPostPermissions;
};

// One flag per element: true only for a JSON true.
struct FlagListCodec {
  static void read(JsonReader& in, std::vector<bool>& value) {
    value.clear();
    signal_records::forEachElement(in, [&] { value.push_back(signal_records::readBoolean(in)); });
  }
  static void write(JsonWriter& out, const std::vector<bool>& value) { Codec<std::vector<bool>>::write(out, value); }
};

constexpr auto recordFields(Of<CheckPermissionsResult>) {
  return table<CheckPermissionsResult>("CheckPermissionsResult",
                                       field("criteria", &CheckPermissionsResult::criteria, FlagListCodec{}));
}

}  // namespace records::communities

VELTRIX_LENIENT_RECORD(records::communities::CheckPermissionsResult);

namespace records::communities {

constexpr auto recordFields(Of<ChannelPermissionsResult>) {
  using R = ChannelPermissionsResult;
  return table<R>("ChannelPermissionsResult", signal_records::lenient("satisfied", &R::satisfied),
                  signal_records::lenient("permissions", &R::permissions));
}

}  // namespace records::communities

VELTRIX_LENIENT_RECORD(records::communities::ChannelPermissionsResult);

namespace records::communities {

constexpr auto recordFields(Of<CheckChannelPermissionsResponse>) {
  using R = CheckChannelPermissionsResponse;
  return table<R>("CheckChannelPermissionsResponse",
                  signal_records::lenient("viewOnlyPermissions", &R::viewOnlyPermissions),
                  signal_records::lenient("viewAndPostPermissions", &R::viewAndPostPermissions));
}

}  // namespace records::communities

VELTRIX_LENIENT_RECORD(records::communities::CheckChannelPermissionsResponse);

namespace records::communities {

// The check of every channel of a community, by chat id.
struct CheckAllChannelsPermissionsResponseDto {
  std::map<std::string, CheckChannelPermissionsResponse> channels;
};

CheckChannelPermissionsResponse toCheckChannelPermissionsResponse(const nlohmann::ordered_json& node);
// The members of an object "channels", each read as one channel's check; any
// other shape gives an empty table.
CheckAllChannelsPermissionsResponseDto toCheckAllChannelsPermissionsResponseDto(const nlohmann::ordered_json& node);
// {"channels": {chat id: {"viewOnlyPermissions", "viewAndPostPermissions"}}}.
nlohmann::ordered_json checkAllChannelsPermissionsResponseToJson(const CheckAllChannelsPermissionsResponseDto& dto);
ChannelPermissionsResult toChannelPermissionsResult(const nlohmann::ordered_json& node);
CheckPermissionsResult toCheckPermissionsResult(const nlohmann::ordered_json& node);

// {"satisfied": bool, "permissions": {<permission id>: {"criteria": [bool, ...]}}}.
nlohmann::ordered_json channelPermissionsResultToJson(const ChannelPermissionsResult& result);

}  // namespace records::communities
