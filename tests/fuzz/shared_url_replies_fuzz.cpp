// The shared URLs service's readers and the shared links module's JSON on any
// backend reply: the text as the reply's result and as the whole reply. Nothing
// leaves an operation, a failed parse holds only empty parts, and each part's JSON
// text reads back as an object of exactly its members, in order, with the same values.
#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/events/event_emitter.h"
#include "modules/shared_urls/module.h"
#include "platform/backend/fake/fake_backend.h"
#include "record_checks.h"
#include "services/shared_urls/service.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"long-name", R"({"community":{"displayName":")" + std::string(fuzz::kHugeCount, 'n') + R"(","membersCount":1}})"},
      {"many-tags", R"({"community":{"communityId":"c","tagIndices":)" + fuzz::wideArray(fuzz::kWideCount, "1") + "}}"},
  };
}
#endif

namespace {

using Json = nlohmann::ordered_json;

shared_urls::Service& service() {
  static const auto app = [] {
    static int argc = 1;
    static char name[] = "shared_url_replies_fuzz";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
  }();
  static shared_urls::Service instance(std::make_shared<EventEmitter>());
  return instance;
}

// The part's text is an object of exactly these members, in this order.
Json checkedObject(const QString& text, const std::vector<const char*>& keys, std::string_view input) {
  const Json object = Json::parse(text.toStdString(), nullptr, false);
  if (!object.is_object() || object.size() != keys.size()) fuzz::broken("a part's JSON is no object of its members", input);
  std::size_t i = 0;
  for (const auto& [key, value] : object.items()) {
    if (key != keys[i++]) fuzz::broken("a part's members are out of order", input);
    if (key == std::string("membersCount") ? !value.is_number_integer() : !value.is_string())
      fuzz::broken("a part's member has the wrong kind", input);
  }
  return object;
}

// Texts the writer had to mend (invalid UTF-8) are compared as the writer wrote them.
std::string valid(const std::string& text) { return QString::fromStdString(text).toStdString(); }

void runAll(const std::string& reply, std::string_view input) {
  for (const char* method : {"sharedurls_parseSharedURL", "sharedurls_parseMessageURL", "sharedurls_shareMessageURL"})
    fake_backend::scriptReply(method, reply);
  try {
    const records::shared_urls::SharedUrlData shared = service().parseSharedUrl("https://veltrix.invalid/c/x");
    if (shared.parseFailed && (!shared.community.communityId.empty() || !shared.channel.channelUuid.empty() ||
                               !shared.contact.publicKey.empty() || shared.community.membersCount != 0))
      fuzz::broken("a failed parse holds a part", input);
    const Json community = checkedObject(shared_urls_module::communityPartJson(shared.community),
                                         {"displayName", "description", "membersCount", "color", "communityId"}, input);
    if (community["membersCount"] != shared.community.membersCount ||
        community["displayName"] != valid(shared.community.displayName))
      fuzz::broken("the community's JSON differs from the part", input);
    const Json channel = checkedObject(shared_urls_module::channelPartJson(shared.channel),
                                       {"displayName", "description", "emoji", "color", "uuid"}, input);
    if (channel["uuid"] != valid(shared.channel.channelUuid)) fuzz::broken("the channel's uuid differs", input);
    const Json contact = checkedObject(shared_urls_module::contactPartJson(shared.contact),
                                       {"displayName", "description", "publicKey"}, input);
    if (contact["publicKey"] != valid(shared.contact.publicKey)) fuzz::broken("the contact's key differs", input);
    service().parseMessageUrl("https://veltrix.invalid/m/x");
    service().createMessageUrl("c", "m");
  } catch (...) {
    fuzz::broken("an error left a shared link operation", input);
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
