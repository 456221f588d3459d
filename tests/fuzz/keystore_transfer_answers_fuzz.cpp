// The backend's answers to the keystore transfer, as the devices service reads them:
// the export's (a connection string, or an object with its error) and the import's
// ({"error":""} on success). Any text gives a result; a success is exactly an object
// whose "error" is the empty text or no text at all, and a failure always says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "record_checks.h"
#include "services/devices/keystore_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json other = nlohmann::json::parse(text, nullptr, false);

  const devices::ExportAnswer answer = devices::readKeystoreExportAnswer(text);
  if (!answer.connectionString.empty() && !answer.error.empty())
    fuzz::broken("an export answer gave both a connection string and an error", text);
  if (!answer.connectionString.empty() && answer.connectionString != text)
    fuzz::broken("the connection string is not the answer itself", text);
  if (!other.is_discarded() && !answer.connectionString.empty())
    fuzz::broken("a JSON answer was taken as a connection string", text);

  const devices::ImportReply reply = devices::readKeystoreImportReply(text);
  if (reply.succeeded == !reply.failure.empty())
    fuzz::broken("an import reply is neither a success nor a failure with a reason", text);
  if (reply.succeeded && !reply.readable) fuzz::broken("an unreadable reply was taken as a success", text);
  const bool success = !other.is_discarded() && other.is_object() && other.contains("error") &&
                       (!other["error"].is_string() || other["error"] == "");
  if (reply.succeeded != success) fuzz::broken("an import reply was read as what it is not", text);
  return 0;
}
