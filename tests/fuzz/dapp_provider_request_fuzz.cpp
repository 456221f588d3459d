// The dapp provider's reader of a page's request text: whatever the page sends, it reads
// as a request with an id a page's JavaScript holds exactly, or not at all; and the
// replies built from what it read are JSON that reads back with the same id.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "modules/browser_section/provider/request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto request = browser_section::provider::readRequest(text);
  if (!request) return 0;
  if (request->id > (std::uint64_t{1} << 53)) std::abort();
  for (const std::string& reply :
       {browser_section::provider::errorReply(request->id, 4200, "Unsupported method"),
        browser_section::provider::textReply(request->id, request->method),
        browser_section::provider::accountsReply(request->id, {request->method})}) {
    const auto parsed = nlohmann::ordered_json::parse(reply, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) std::abort();
    const auto id = parsed.find("id");
    if (id == parsed.end() || !id->is_number_unsigned() || id->get<std::uint64_t>() != request->id) std::abort();
  }
  return 0;
}
