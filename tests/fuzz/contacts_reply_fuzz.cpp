// The contacts reply read contact by contact from its text: for any text as its
// "result", where the reading of the reply's tree gives contacts, the streamed reading
// gives the same contacts in the same order; where the tree reading fails, the streamed
// one fails too or reads (it does not look at numbers a contact skips), and any text as
// the whole reply reads or fails with a catchable error.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/json/json_writer.h"
#include "core/rpc/rpc_response.h"
#include "record_checks.h"
#include "records/contacts/contacts_dto.h"
#include "records/contacts/contacts_reply.h"

#if __has_include("fuzz_inputs.h")
#include "fuzz_inputs.h"

std::vector<fuzz::GeneratedInput> fuzzGeneratedInputs() {
  return {
      {"contacts-long", fuzz::wideArray(10'000, R"({"id":"0x04a","displayName":"Nova","added":true,"emojiHash":["a"]})")},
      {"result-deep", fuzz::deepArray(400)},
  };
}
#endif

using records::contacts::ContactsDto;
using records::contacts::ContactsReply;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string reply = R"({"jsonrpc":"2.0","id":1,"result":)" + std::string(text) + "\n}";
  const auto streamed = fuzz::textsOrNone([&] {
    std::vector<std::string> out;
    const ContactsReply read = records::rpc::readRpcReply<ContactsReply>(reply);
    // The streamed list stops at a contact that fails; the tree's road failed there too.
    if (!read.result.error.empty()) throw VeltrixError(read.result.error);
    for (const ContactsDto& contact : read.result.contacts) out.push_back(fuzz::recordText(contact));
    return out;
  });
  const auto fromTree = fuzz::textsOrNone([&] {
    // The road the contacts took before: the reply's tree, each element read from it.
    const records::rpc::RpcResponse response = records::rpc::readRpcResponse(reply);
    std::vector<std::string> out;
    if (!response.result.is_array()) return out;
    for (const auto& element : response.result) out.push_back(fuzz::recordText(records::contacts::toContactsDto(element)));
    return out;
  });
  if (fromTree && !streamed) fuzz::broken("the streamed reply failed where its tree read", text);
  if (fromTree && streamed && *streamed != *fromTree) fuzz::broken("the streamed reply read other contacts", text);
  (void)fuzz::textsOrNone([&] {
    std::vector<std::string> out;
    for (const ContactsDto& contact : records::rpc::readRpcReply<ContactsReply>(text).result.contacts)
      out.push_back(fuzz::recordText(contact));
    return out;
  });
  return 0;
}
