// The card library's C calls over the simulated card.
#include "platform/card/quillet.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/card/card_journal.h"
#include "platform/card/simulated_card.h"

extern "C" {

char* QuilletCallRPC(const char* requestJSON) {
  quillet::journalCardRequest(requestJSON ? requestJSON : "");
  const std::string reply = quillet::SimulatedCard::instance().handle(requestJSON ? requestJSON : "");
  // malloc, because the caller releases replies with the backend library's Free.
  char* out = static_cast<char*>(std::malloc(reply.size() + 1));
  if (out) std::memcpy(out, reply.c_str(), reply.size() + 1);
  return out;
}

void QuilletSetSignalEventCallback(QuilletSignalCallback callback) {
  quillet::SimulatedCard::instance().setSignalCallback(callback);
}

}  // extern "C"
