// Small readers and writers of the texts the direct exports take and answer.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace local_backend {

// {"error":error}: the status reply of most exports ("" for success).
std::string statusReply(const std::string& error);
// The request as an object; null for a missing text, unreadable JSON or another kind.
nlohmann::ordered_json parseRequest(const char* text);
// The member when it is a JSON string, else the empty text.
std::string textMember(const nlohmann::ordered_json& doc, const char* key);
// The JSON-RPC envelope with id 0 that some direct exports answer in.
std::string envelopeReply(const nlohmann::ordered_json& result);
std::string envelopeErrorReply(const std::string& message);
// A malloc'ed copy for an export's reply, released with Free.
char* giveText(const std::string& text);
// A C argument as a text (null as empty).
inline std::string argText(const char* text) { return text ? std::string(text) : std::string(); }

}  // namespace local_backend
