// Other users' parsed message texts as HTML and as one-line previews: any tree
// renders, and the only markup in the result is the renderer's own, whatever the
// literals, destinations and channel names hold.
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "core/log/log_outputs.h"
#include "records/messages/chat_dto.h"
#include "records/messages/message_dto.h"
#include "records/messages/message_parts.h"
#include "services/message/message_text.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string child = R"({"type":"mention","literal":"0x04<b>&\"  \r\n"})";
  return {
      {"wide-paragraph", R"({"parsedText":[{"type":"paragraph","children":)" + fuzz::wideArray(fuzz::kWideCount, child) + "}]}"},
      {"many-quotes", R"({"parsedText":)" + fuzz::wideArray(fuzz::kWideCount, R"({"type":"blockquote","literal":"<i>\n\n  "})") + "}"},
      {"long-literal", R"({"parsedText":[{"type":"codeblock","literal":")" + fuzz::repeated("<&>\\n", fuzz::kHugeCount) + "\"}]}"},
  };
}
#endif

namespace {

// The tags the renderer writes; anything else after a "<" came from the input.
bool ownMarkupOnly(std::string_view html) {
  static const std::vector<std::string_view> kTags{"p>", "/p>", "br/>", "blockquote>", "/blockquote>", "code>",
                                                   "/code>", "a href=", "/a>", "span>", "/span>", "del>", "/del>",
                                                   "strong>", "/strong>", "em>", "/em>"};
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    const std::string_view rest = html.substr(at + 1);
    bool known = false;
    for (auto tag : kTags) known = known || rest.starts_with(tag);
    if (!known) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vlog::setRuntimeLevels(vlog::Level::Fatal);
  // The preview's plain text comes from Qt's text document, which needs an application.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int appArgc = 1;
  static char name[] = "message_html_fuzz";
  static char* appArgv[] = {name, nullptr};
  static const auto app = std::make_unique<QGuiApplication>(appArgc, appArgv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace records::messages;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json tree = records::treeOrDiscarded(text);
  if (tree.is_discarded()) return 0;
  const MessageDto message = toMessageDto(tree);
  std::vector<ChatDto> channels;
  if (tree.is_object() && tree.contains("channels") && tree["channels"].is_array())
    for (const auto& channel : tree["channels"]) channels.push_back(toChatDto(channel));
  // Some mentions name a user (named by the mention's own text), the others nobody.
  const message::MentionResolver mentions = [](const std::string& key) -> std::optional<message::MentionedUser> {
    if (key.size() % 3 == 0) return std::nullopt;
    return message::MentionedUser{key, key};
  };
  const std::string html = message::renderMessageHtml(message.parsedText, channels, mentions);
  if (!ownMarkupOnly(html)) {
    std::fprintf(stderr, "fuzz check failed: foreign markup in %s\n", html.substr(0, 2000).c_str());
    std::abort();
  }
  message::messagePlainTextPreview(message, channels, mentions);
  return 0;
}
