// Contact records and the channel permission checks: any text decodes or fails with
// a reader error; what decodes is written as standard JSON that reads back to the
// same text. The contact from a tree decodes or fails with a value error.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/communities/channel_permissions.h"
#include "records/contacts/contacts_dto.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

// The channels' check is written member by member into an ordered tree, whose
// insertion looks up the name first: far fewer channels than the other wide inputs.
constexpr std::size_t kChannels = 5'000;

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  auto contact = [](std::string_view member, const std::string& value) {
    return std::string(R"({"id":"0x04ab","displayName":"Ann",")") + std::string(member) + "\":" + value + "}";
  };
  return {
      {"images-wide-object", contact("images", fuzz::wideObject(fuzz::kHugeCount, R"({"localUrl":"\udc00"})"))},
      {"unknown-deep-array", contact("unknown", fuzz::deepArray())},
      {"channels-wide-object",
       R"({"channels":)" + fuzz::wideObject(kChannels, R"({"viewOnlyPermissions":{"satisfied":true}})") + "}"},
      {"criteria-wide-array",
       R"({"viewOnlyPermissions":{"permissions":{"p":{"criteria":)" + fuzz::wideArray(fuzz::kHugeCount, "true") + "}}}}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace records::contacts;
  using namespace records::communities;
  using records::Mode;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<ContactsDto>(text, Mode::Lenient);
  fuzz::roundTrip<std::vector<ContactsDto>>(text, Mode::Lenient);
  fuzz::roundTrip<CheckPermissionsResult>(text, Mode::Lenient);
  fuzz::roundTrip<ChannelPermissionsResult>(text, Mode::Lenient);
  fuzz::roundTrip<CheckChannelPermissionsResponse>(text, Mode::Lenient);
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const records::ReaderError&) {
    return 0;
  }
  try {
    (void)toContactsDto(tree);
  } catch (const ValueError&) {
  }
  // The whole community's check from a tree writes a tree that reads back the same.
  const auto written = checkAllChannelsPermissionsResponseToJson(toCheckAllChannelsPermissionsResponseDto(tree));
  fuzz::requireStandardJson(written.dump());
  if (checkAllChannelsPermissionsResponseToJson(toCheckAllChannelsPermissionsResponseDto(written)) != written)
    fuzz::broken("the channels' check reads back to another tree", written.dump());
  (void)toChannelPermissionsResult(tree);
  return 0;
}
