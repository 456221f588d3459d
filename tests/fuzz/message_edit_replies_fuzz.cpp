// The messages service's synchronous message operations on any backend reply: the
// text as the reply's result and as the whole reply. Fetching, deleting, editing and
// resending catch every failure (nothing leaves them); a fetch that answers no error
// holds a message, and a resend answers success only for a reply that reads as one
// without an error.
#include <QGuiApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "core/tasks/thread_pool.h"
#include "core/rpc/rpc_response.h"
#include "platform/backend/fake/fake_backend.h"
#include "record_checks.h"
#include "records/messages/message_dto.h"
#include "services/message/service.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"removed-wide", R"({"removedMessages":)" +
                           fuzz::wideArray(fuzz::kWideCount, R"({"chatId":"c","messageId":"m"})") + "}"},
      {"edited-wide", R"({"messages":)" + fuzz::wideArray(fuzz::kWideCount, R"({"id":"m","chatId":"c","editedAt":1})") + "}"},
  };
}
#endif

namespace {

message::Service& service() {
  // A message's text is read as HTML through Qt's text document, whose code blocks
  // ask for the system's fixed font: that needs a GUI application.
  static const auto app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "message_edit_replies_fuzz";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
  }();
  static auto events = std::make_shared<EventEmitter>();
  static auto pool = std::make_shared<ThreadPool>(1);
  static message::Service instance(events, pool, nullptr, nullptr, nullptr, nullptr, nullptr);
  return instance;
}

// Whether the reply text reads as a reply without an error. The fake hands the reply
// over as a C string, as every export does, so the service reads it up to its first
// NUL: so does this check.
bool readsAsSuccess(const std::string& reply) {
  try {
    return !records::rpc::readRpcResponse(std::string_view(reply.c_str())).error;
  } catch (...) {
    return false;
  }
}

void runAll(const std::string& reply, std::string_view input) {
  for (const char* method : {"zephelext_messageByMessageID", "zephelext_deleteMessageAndSend",
                             "zephelext_editMessage", "zephelext_reSendChatMessage"})
    fake_backend::scriptReply(method, reply);
  message::Service& messages = service();
  try {
    const auto [message, error] = messages.getMessageByMessageId("m");
    if (error.empty() && message.id.empty()) fuzz::broken("a fetch without an error holds no message", input);
    messages.deleteMessage("m");
    messages.editMessage("m", "text");
    const std::string resent = messages.resendChatMessage("m");
    if (resent.empty() && !readsAsSuccess(reply)) fuzz::broken("a resend succeeded on a failing reply", input);
  } catch (...) {
    fuzz::broken("an error left a message operation", input);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fake_backend::reset();
  runAll(R"({"jsonrpc":"2.0","id":1,"result":)" + text + "\n}", text);
  runAll(text, text);
  return 0;
}
