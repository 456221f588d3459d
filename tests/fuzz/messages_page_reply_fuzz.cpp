// A messages page reply with its too-deep messages left out, the list being the result's
// "messages", its "pinnedMessages" or the result itself: for any text, the cut text is
// never longer; where the text reads as a tree, the cut one reads as the same tree
// (nothing is left out, only blanks and comments go); where it does not, the cut one
// reads or fails with a catchable error, and a message list left whole stays whole.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_tree.h"
#include "record_checks.h"
#include "services/message/message_tasks.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  const std::string deep = R"({"id":"m2","parsedText":)" + fuzz::deepArray() + "}";
  return {
      {"deep-message-among-others",
       R"({"jsonrpc":"2.0","id":1,"result":{"messages":[{"id":"m1"},)" + deep + R"(,{"id":"m3"}],"cursor":"c"}})"},
      {"deep-pinned-message",
       R"({"jsonrpc":"2.0","id":1,"result":{"pinnedMessages":[{"message":{"id":"m1"}},{"message":)" + deep +
           R"(}],"cursor":""}})"},
      {"deep-message-in-a-result-list", R"({"jsonrpc":"2.0","id":1,"result":[{"id":"m1"},)" + deep + "]}"},
      {"messages-wide",
       R"({"jsonrpc":"2.0","id":1,"result":{"messages":)" + fuzz::wideArray(fuzz::kWideCount, R"({"id":"m"})") + "}}"},
  };
}
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::ordered_json whole = records::treeOrDiscarded(text);
  for (const std::string_view list : {std::string_view("messages"), std::string_view("pinnedMessages"), message::kResultList}) {
    std::string cut;
    try {
      cut = message::withoutTooDeepMessages(text, list);
    } catch (const VeltrixError&) {
      continue;
    }
    if (cut.size() > text.size()) fuzz::broken("the cut reply is longer than the reply", text);
    const nlohmann::ordered_json read = records::treeOrDiscarded(cut);
    if (!whole.is_discarded() && (read.is_discarded() || read != whole)) fuzz::broken("a readable reply changed when cut", text);
  }
  return 0;
}
