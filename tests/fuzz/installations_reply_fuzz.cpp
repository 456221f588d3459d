// The result of the task that lists the profile's installations, as the devices
// service reads it. Any text gives a result; a success is an object with a
// "response" and no non-empty text "error", as a second JSON reader sees it, and its
// list holds one record per element of a "response" list; a failure says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "record_checks.h"
#include "records/signals/payload_dtos.h"
#include "services/devices/installations_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const devices::InstallationsReply reply = devices::readInstallationsReply(text);
  if (reply.succeeded == !reply.failure.empty()) fuzz::broken("a result is neither a success nor a failure with a reason", text);
  if (!reply.succeeded && !reply.installations.empty()) fuzz::broken("a failure carries installations", text);
  for (const auto& installation : reply.installations)
    if (!installation) fuzz::broken("an installation is missing", text);

  const nlohmann::json other = nlohmann::json::parse(text, nullptr, false);
  if (reply.succeeded && !other.is_discarded()) {
    if (!other.is_object() || !other.contains("response"))
      fuzz::broken("a reply without a list was taken as one", text);
    // A const object's operator[] must not be asked for a member it lacks.
    const nlohmann::json error = other.contains("error") ? other["error"] : nlohmann::json();
    if (error.is_string() && !error.get<std::string>().empty()) fuzz::broken("an error was taken as a success", text);
    const auto& response = other["response"];
    const std::size_t expected = response.is_array() ? response.size() : 0;
    if (reply.installations.size() != expected) fuzz::broken("the list differs from the reply's", text);
    for (std::size_t i = 0; i < expected; ++i) {
      const auto& element = response[i];
      const auto& read = *reply.installations[i];
      if (element.is_object() && element.contains("id") && element["id"].is_string() && element["id"] != read.id)
        fuzz::broken("an installation's id differs from the reply's", text);
      if (element.is_object() && element.contains("enabled") && element["enabled"].is_boolean() &&
          element["enabled"] != read.enabled)
        fuzz::broken("an installation's enabled differs from the reply's", text);
    }
  }
  return 0;
}
