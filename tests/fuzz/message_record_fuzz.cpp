// Message and chat records: any text decodes or fails with a reader error; what
// decodes is written as standard JSON that reads back to the same text. The same
// records from a tree (as the services hand them over), and link previews of both
// kinds, decode from any tree or fail with a value error; any text moved to another
// media server port keeps everything before the port.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "records/messages/chat_dto.h"
#include "records/messages/link_preview.h"
#include "records/messages/message_dto.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

namespace {

// A group chat's member list, each member once.
std::string distinctMembers() {
  std::string text = "[";
  for (std::size_t i = 0; i < fuzz::kWideCount; ++i)
    text += (i ? "," : "") + std::string(R"({"id":"0x)") + std::to_string(i) + R"(","admin":false})";
  return text + "]";
}

}  // namespace

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  auto message = [](std::string_view member, const std::string& value) {
    return std::string(R"({"id":"0x1","chatId":"0xchat","text":"hi",")") + std::string(member) + "\":" + value + "}";
  };
  return {
      {"parsed-text-wide-array", message("parsedText", fuzz::wideArray(fuzz::kWideCount, R"({"type":"paragraph","children":[{"literal":"\ud800"}]})"))},
      {"parsed-text-deep-children", message("parsedText", "[" + fuzz::repeated(R"({"type":"paragraph","children":[)", 400) + std::string(400, ']') + std::string(400, '}') + "]")},
      {"link-previews-wide-array", message("linkPreviews", fuzz::wideArray(fuzz::kWideCount, R"({"url":"https://a.b","title":"t"})"))},
      {"own-link-previews-wide-array", message("veltrixLinkPreviews", fuzz::wideArray(fuzz::kWideCount, "7"))},
      {"members-wide-object", R"({"id":"c","chatType":3,"members":)" + fuzz::wideObject(fuzz::kWideCount, R"({"admin":true})") + "}"},
      {"members-wide-array", R"({"id":"c","chatType":3,"members":)" + distinctMembers() + "}"},
      {"community-members-wide-object",
       R"({"id":"c","chatType":6,"members":)" + fuzz::wideObject(fuzz::kWideCount, R"({"roles":[1]})") + "}"},
  };
}
#endif

namespace {

template <class F>
void decodesOrFails(F&& decode) {
  try {
    decode();
  } catch (const ValueError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace records::messages;
  using records::Mode;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::roundTrip<MessageDto>(text, Mode::Lenient);
  fuzz::roundTrip<ChatDto>(text, Mode::Lenient);
  fuzz::roundTrip<PinnedMessageDto>(text, Mode::Lenient);
  fuzz::roundTrip<ReactionDto>(text, Mode::Lenient);
  // A media URL moved to another port differs from its text only in the port it names.
  const std::string url(text);
  const std::string moved = replaceMediaServerPort(url, 5678);
  if (moved != url) {
    const auto port = moved.find("5678");
    if (port == std::string::npos || moved.compare(0, port, url, 0, port) != 0)
      fuzz::broken("a moved media URL changed more than its port", text);
  }
  nlohmann::ordered_json tree;
  try {
    tree = records::treeFromText(text);
  } catch (const records::ReaderError&) {
    return 0;
  }
  decodesOrFails([&] { (void)toMessageDto(tree); });
  decodesOrFails([&] { (void)toChatDto(tree); });
  decodesOrFails([&] { (void)toCommunityChatDto(tree, "0xcommunity", {}); });
  decodesOrFails([&] { (void)toLinkPreview(tree, true); });
  decodesOrFails([&] { (void)toLinkPreview(tree, false); });
  return 0;
}
