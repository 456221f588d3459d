#include "services/devices/installations_reply.h"

#include <exception>
#include <optional>

#include "core/json/json_reader.h"
#include "records/signals/payload_dtos.h"

namespace devices {

namespace {

using records::JsonReader;
using records::TokenKind;

InstallationsReply failed(std::string why) {
  InstallationsReply reply;
  reply.failure = std::move(why);
  return reply;
}

}  // namespace

InstallationsReply readInstallationsReply(std::string_view text) {
  InstallationsReply reply;
  bool hasResponse = false;
  std::optional<std::string> error;
  try {
    JsonReader in(text, records::Mode::Lenient);
    if (in.peek() != TokenKind::Object) return failed("the installations reply is not a JSON object");
    JsonReader::ObjectCursor cursor;
    std::string_view name;
    in.beginObject();
    while (in.nextMember(cursor, name)) {
      if (name == "error") {
        // Only a non-empty text is an error; null, "" and any other kind are none.
        if (in.peek() == TokenKind::String) {
          std::string text = in.readString();
          if (!text.empty()) error = std::move(text);
        } else {
          in.skipValue();
        }
      } else if (name == "response") {
        hasResponse = true;
        reply.installations.clear();
        if (in.peek() != TokenKind::Array) {
          in.skipValue();
          continue;
        }
        JsonReader::ArrayCursor elements;
        in.beginArray();
        while (in.nextElement(elements)) reply.installations.push_back(signal_records::readInstallationDto(in));
      } else {
        in.skipValue();
      }
    }
    in.expectEnd();
  } catch (const std::exception& failure) {
    return failed(failure.what());
  }
  if (error) return failed(*error);
  if (!hasResponse) return failed("the installations reply has no response member");
  reply.succeeded = true;
  return reply;
}

}  // namespace devices
