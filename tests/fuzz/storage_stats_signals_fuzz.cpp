// The storage statistics signals: any text decodes as a progress or result signal or
// fails with a reader error; a result's statistics write as standard, indented JSON
// that reads back to the same value, and the message taken from its error text is a
// trimmed part of that text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "record_checks.h"
#include "records/signals/message_status_signals.h"
#include "records/signals/signal_table.h"
#include "services/advanced/service.h"

namespace {

void checkMessage(const std::string& error) {
  const std::string message = advanced::storageStatsErrorMessage(error);
  if (error.find(message) == std::string::npos) fuzz::broken("the message is not part of the error", error);
  if (!message.empty() && (std::string_view(" \t\n\v\f\r").find(message.front()) != std::string_view::npos ||
                           std::string_view(" \t\n\v\f\r").find(message.back()) != std::string_view::npos))
    fuzz::broken("the message is not trimmed", message);
}

void checkResult(const signal_records::StorageStatsResultSignal& signal) {
  fuzz::requireUtf8(signal.requestId);
  fuzz::requireUtf8(signal.error);
  checkMessage(signal.error);
  if (signal.data.is_null()) return;
  const std::string text = advanced::storageStatsText(signal.data);
  fuzz::requireStandardJson(text);
  if (nlohmann::ordered_json::parse(text) != signal.data) fuzz::broken("the statistics read back differently", text);
}

template <class Record>
const Record* decode(SignalType type, std::string_view text, std::shared_ptr<Signal>& holder) {
  try {
    holder = defaultSignalTable().decoder(type)(type, text);
  } catch (const VeltrixError&) {
    return nullptr;
  }
  return dynamic_cast<const Record*>(holder.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::shared_ptr<Signal> holder;
  if (const auto* progress =
          decode<signal_records::StorageStatsProgressSignal>(SignalType::StorageStatsProgress, text, holder))
    fuzz::requireUtf8(progress->requestId);
  if (const auto* result = decode<signal_records::StorageStatsResultSignal>(SignalType::StorageStatsResult, text, holder))
    checkResult(*result);
  // The error text alone, as the backend's refusal of the request carries it.
  checkMessage(std::string(text));
  return 0;
}
