/*
 * Builds event names; MessagesNew gives "signal:messages.new".
 */
#include "core/rpc/signal_type.h"

std::string signalEventName(SignalType type) {
  std::string name = "signal:";
  name += enumText(type);
  return name;
}
