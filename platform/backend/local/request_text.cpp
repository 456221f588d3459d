/*
 * Turns C strings into JSON and replies into text. Requests that cannot be used become null or
 * empty values instead of exceptions, so parseRequest's result can go straight to textMember.
 */
#include "platform/backend/local/request_text.h"

#include <cstdlib>
#include <cstring>

namespace local_backend {

using nlohmann::ordered_json;

char* giveText(const std::string& text) {
  // The extra byte holds the terminator. Null comes back when the allocation fails.
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  if (out) std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

std::string envelopeReply(const ordered_json& result) {
  return ordered_json{{"jsonrpc", "2.0"}, {"id", 0}, {"result", result}}.dump();
}

std::string envelopeErrorReply(const std::string& message) {
  return ordered_json{{"jsonrpc", "2.0"}, {"id", 0}, {"error", {{"code", -32000}, {"message", message}}}}.dump();
}

std::string statusReply(const std::string& error) { return ordered_json{{"error", error}}.dump(); }

ordered_json parseRequest(const char* text) {
  // A null pointer is parsed as empty text, which is not valid JSON and so ends as the null value
  // below.
  auto doc = ordered_json::parse(text ? text : "", nullptr, false);
  return doc.is_object() ? doc : ordered_json();
}

std::string textMember(const ordered_json& doc, const char* key) {
  if (!doc.is_object()) return {};
  auto it = doc.find(key);
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace local_backend
