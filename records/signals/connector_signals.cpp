#include "records/signals/connector_signals.h"

#include <nlohmann/json.hpp>

namespace signal_records {

void CompactJsonText::read(JsonReader& in, std::string& value) {
  nlohmann::ordered_json tree;
  in.readRaw(tree);
  value = records::compactText(tree);
}

void CompactJsonText::write(JsonWriter& out, const std::string& value) { out.string(value); }

std::shared_ptr<Signal> decodeMessagingConnectionSignal(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<MessagingConnectionSignal>();
  record->signalType = type;
  const bool hasEvent = readEventOf(signalText, [&](JsonReader& in) {
    if (!in.readNullIf()) LenientRecordCodec<MessagingConnectionSignal>::readFresh(in, *record);
  });
  if (!hasEvent) failKeyNotFound("event");
  return record;
}

}  // namespace signal_records
