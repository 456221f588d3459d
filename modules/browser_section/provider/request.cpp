/*
 * Reads a page's request text into a Request in one forward pass over the JSON, and builds the
 * texts of the replies. The reader's errors end inside readRequest, so a caller sees a whole
 * request or none. Each reply is put together as an ordered_json, which keeps members in insertion
 * order with the id first, and records::dumpText turns it into text.
 */
#include "modules/browser_section/provider/request.h"

#include <nlohmann/json.hpp>

#include "core/json/json_reader.h"
#include "core/json/json_tree.h"

namespace browser_section::provider {

namespace {

// JavaScript numbers are doubles: 9007199254740993 would become 9007199254740992 in the page, and
// the reply would no longer match its request.
constexpr std::uint64_t kLargestExactId = 9007199254740992ULL;  // 2^53

}  // namespace

std::optional<Request> readRequest(std::string_view text) {
  try {
    records::JsonReader reader(text, records::Mode::Lenient);
    Request request;
    bool haveId = false;
    bool haveMethod = false;
    bool haveParams = false;
    records::JsonReader::ObjectCursor cursor;
    std::string_view name;
    reader.beginObject();
    while (reader.nextMember(cursor, name)) {
      if (name == "id") {
        if (haveId) return std::nullopt;
        haveId = true;
        request.id = reader.readUInt64();
        if (request.id > kLargestExactId) return std::nullopt;
      } else if (name == "method") {
        if (haveMethod) return std::nullopt;
        haveMethod = true;
        reader.readString(request.method);
      } else if (name == "params") {
        if (haveParams) return std::nullopt;
        haveParams = true;
        // The kind is checked first because skipValue alone takes other kinds too: "params": {} is
        // refused here.
        if (reader.peek() != records::TokenKind::Array) return std::nullopt;
        reader.skipValue();
      } else {
        reader.skipValue();
      }
    }
    reader.expectEnd();
    // The flags are tested, not the values, so id 0 counts as given. Absent params are accepted.
    if (!haveId || !haveMethod) return std::nullopt;
    return request;
  } catch (const records::ReaderError&) {
    return std::nullopt;
  }
}

std::string accountsReply(std::uint64_t id, const std::vector<std::string>& addresses) {
  // Starting from an array makes an empty address list read as [] and not null.
  nlohmann::ordered_json reply{{"id", id}, {"result", nlohmann::ordered_json::array()}};
  for (const std::string& address : addresses) reply["result"].push_back(address);
  return records::dumpText(reply);
}

std::string textReply(std::uint64_t id, const std::string& result) {
  return records::dumpText(nlohmann::ordered_json{{"id", id}, {"result", result}});
}

std::string errorReply(std::optional<std::uint64_t> id, int code, const std::string& message) {
  nlohmann::ordered_json reply;
  reply["id"] = id ? nlohmann::ordered_json(*id) : nlohmann::ordered_json(nullptr);
  reply["error"] = nlohmann::ordered_json{{"code", code}, {"message", message}};
  return records::dumpText(reply);
}

}  // namespace browser_section::provider
