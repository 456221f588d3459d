// The community records: any text read as the backend's community, its requests to
// join, join checks, metrics and the loading replies either decodes or fails with a
// catchable error (a reader error, a missing key, a chain id that is no integer);
// a decoded community's channels all carry the community id. The banner and image
// texts of the community requests likewise.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/communities/community_dto.h"
#include "records/communities/community_operations.h"
#include "records/communities/cropped_image.h"
#include "records/communities/membership_request_dto.h"
#include "records/communities/permission_check_dto.h"


namespace {

template <class F>
void decodesOrFails(F&& decode) {
  try {
    decode();
  } catch (const VeltrixError&) {
  } catch (const nlohmann::json::exception&) {
  }
}

void checkChannels(const records::communities::CommunityDto& community, std::string_view text) {
  for (const auto& chat : community.chats) {
    if (chat.communityId != community.id) fuzz::broken("a channel of another community", text);
    if (chat.id.rfind(community.id, 0) != 0) fuzz::broken("a channel id without its community id", text);
    if (!chat.tokenGated && !community.members.empty() && !chat.members.sharesWith(community.members))
      fuzz::broken("an ungated channel with a member list of its own", text);
  }
}

}  // namespace

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// The wide communities go to the two readings of a community alone, the decoders they
// are shaped for; community-shaped texts of the corpus reach the other decoders.
std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  using fuzz::kWideCount;
  auto community = [](std::string_view member, const std::string& value) {
    return std::string(R"({"id":"0xc",")") + std::string(member) + "\":" + value + "}";
  };
  const auto decode = [](std::string_view text) {
    using namespace records::communities;
    decodesOrFails([&] { checkChannels(records::fromJson<CommunityDto>(text), text); });
    decodesOrFails([&] { checkChannels(toCommunityDto(records::treeFromText(text)), text); });
  };
  return {
      {"members-wide", community("members", fuzz::wideObject(kWideCount, R"({"roles":[1,4]})")), decode},
      {"chats-wide", R"({"id":"0xc","members":{"0xm":{}},"chats":)" + fuzz::wideObject(kWideCount, R"({"id":"0xc0xc"})") + "}", decode},
      {"categories-wide", community("categories", fuzz::wideObject(kWideCount, R"({"id":"x"})")), decode},
      {"tags-deep", community("tags", fuzz::deepArray(400))},
      {"banned-wide", community("pendingAndBannedMembers", fuzz::wideObject(kWideCount, "9")), decode},
      {"permissions-wide", community("tokenPermissions", fuzz::wideObject(kWideCount, R"({"token_criteria":[{"contract_addresses":{"1":"0xA"}}]})")), decode},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace records::communities;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  decodesOrFails([&] { (void)parseCroppedImage(text); });
  decodesOrFails([&] { checkChannels(records::fromJson<CommunityDto>(text), text); });
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const records::ReaderError&) {
    return 0;
  }
  decodesOrFails([&] {
    const CommunityDto community = toCommunityDto(tree);
    checkChannels(community, text);
    (void)communityToJson(community).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  });
  decodesOrFails([&] { (void)toCommunityMembershipRequestDto(tree); });
  decodesOrFails([&] { (void)toRevealedAccountsByMember(tree); });
  decodesOrFails([&] { (void)toCheckPermissionsToJoinResponseDto(tree); });
  decodesOrFails([&] { (void)toCommunityMetricsDto(tree); });
  decodesOrFails([&] { (void)toCommunitySettingsDto(tree); });
  decodesOrFails([&] {
    const nlohmann::ordered_json reply{{"result", tree}};
    for (const auto& community : parseCommunities(reply, {toCollapsedCategory(tree)})) checkChannels(community, text);
    (void)parseCommunitiesSettings(reply);
  });
  return 0;
}
