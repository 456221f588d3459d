// The small records of message delivery, of replies sent from notifications and of
// storage statistics.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/signals/signal.h"
#include "records/signals/signal_reading.h"

namespace signal_records {

// "message.delivered"; both keys are required.
struct MessageDeliveredSignal : Signal {
  std::string chatID;
  std::string messageID;
};

// "notification.reply.sent": the event value as it stands (null without one).
struct NotificationReplySentSignal : Signal {
  nlohmann::ordered_json event;
};

// "storage-stats.progress".
struct StorageStatsProgressSignal : Signal {
  std::string requestId;
  std::int64_t step = 0;
  std::int64_t total = 0;
};

// "storage-stats.result"; data is null unless the event has it.
struct StorageStatsResultSignal : Signal {
  std::string requestId;
  std::string error;
  nlohmann::ordered_json data;
};

constexpr auto recordFields(Of<MessageDeliveredSignal>) {
  using S = MessageDeliveredSignal;
  return table<S>("MessageDeliveredSignal", required("chatID", &S::chatID), required("messageID", &S::messageID));
}
constexpr auto recordFields(Of<StorageStatsProgressSignal>) {
  using S = StorageStatsProgressSignal;
  return table<S>("StorageStatsProgressSignal", lenient("requestId", &S::requestId), lenient("step", &S::step),
                  lenient("total", &S::total));
}
constexpr auto recordFields(Of<StorageStatsResultSignal>) {
  using S = StorageStatsResultSignal;
  return table<S>("StorageStatsResultSignal", lenient("requestId", &S::requestId), lenient("error", &S::error),
                  lenient("data", &S::data));
}

// The event value as it stands; never fails.
std::shared_ptr<Signal> decodeNotificationReplySentSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
