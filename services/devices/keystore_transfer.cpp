#include "services/devices/keystore_transfer.h"

#include <nlohmann/json.hpp>

namespace devices {

ExportAnswer readKeystoreExportAnswer(const std::string& text) {
  const auto answer = nlohmann::ordered_json::parse(text, nullptr, false);
  if (answer.is_discarded()) return {text, {}};
  ExportAnswer out;
  if (!answer.is_object()) return out;
  const auto error = answer.find("error");
  if (error != answer.end() && error->is_string()) out.error = error->get<std::string>();
  return out;
}

ImportReply readKeystoreImportReply(const std::string& text) {
  const auto reply = nlohmann::ordered_json::parse(text, nullptr, false);
  ImportReply out;
  if (!reply.is_object()) {
    out.failure = "the keystore import reply is not a JSON object";
    return out;
  }
  const auto error = reply.find("error");
  if (error == reply.end()) {
    out.failure = "the keystore import reply has no error member";
    return out;
  }
  out.readable = true;
  // An error that is empty, null or no text at all is none.
  if (error->is_string()) out.failure = error->get<std::string>();
  out.succeeded = out.failure.empty();
  return out;
}

}  // namespace devices
