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
  const auto error = reply.is_object() ? reply.find("error") : reply.end();
  if (!reply.is_object() || error == reply.end() || !error->is_string()) {
    out.failure = "unexpected error";
    return out;
  }
  out.readable = true;
  out.failure = error->get<std::string>();
  out.succeeded = out.failure.empty();
  return out;
}

}  // namespace devices
