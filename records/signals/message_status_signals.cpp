#include "records/signals/message_status_signals.h"

namespace signal_records {

std::shared_ptr<Signal> decodeNotificationReplySentSignal(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<NotificationReplySentSignal>();
  record->signalType = type;
  readEventOf(signalText, [&](JsonReader& in) { Lenient<nlohmann::ordered_json>::read(in, record->event); });
  return record;
}

}  // namespace signal_records
