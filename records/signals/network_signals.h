// Records of the messaging network's signals: discovered peers, sent and expired
// message envelopes, mailserver history requests, available mailservers and the
// port of the local media server. The three such signals without fields have
// their records in core/signals/signal.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/signals/signal.h"
#include "records/signals/signal_reading.h"

namespace signal_records {

// "discovery.summary": the enode of every peer the node found.
struct DiscoverySummarySignal : Signal {
  std::vector<std::string> enodes;
};

// "envelope.sent" and "envelope.expired": the ids of the envelopes.
struct EnvelopeSentSignal : Signal {
  std::vector<std::string> ids;
};
struct EnvelopeExpiredSignal : Signal {
  std::vector<std::string> ids;
};

// "mailserver.request.completed"; error tells whether errorMessage is not empty.
struct MailserverRequestCompletedSignal : Signal {
  std::string requestID;
  std::string lastEnvelopeHash;
  std::string cursor;
  std::string errorMessage;
  bool error = false;
};

// "history.request.started".
struct HistoryRequestStartedSignal : Signal {
  std::int64_t numBatches = 0;
};

// "mailserver.available".
struct MailserverAvailableSignal : Signal {
  std::string address;
};

// "mediaserver.started".
struct MediaServerStartedSignal : Signal {
  std::int64_t port = 0;
};

constexpr auto recordFields(Of<EnvelopeSentSignal>) {
  return table<EnvelopeSentSignal>("EnvelopeSentSignal", lenient("ids", &EnvelopeSentSignal::ids));
}
constexpr auto recordFields(Of<EnvelopeExpiredSignal>) {
  return table<EnvelopeExpiredSignal>("EnvelopeExpiredSignal", lenient("ids", &EnvelopeExpiredSignal::ids));
}
constexpr auto recordFields(Of<MailserverRequestCompletedSignal>) {
  using S = MailserverRequestCompletedSignal;
  return table<S>("MailserverRequestCompletedSignal", lenient("requestID", &S::requestID),
                  lenient("lastEnvelopeHash", &S::lastEnvelopeHash), lenient("cursor", &S::cursor),
                  lenient("errorMessage", &S::errorMessage));
}
constexpr auto recordFields(Of<HistoryRequestStartedSignal>) {
  return table<HistoryRequestStartedSignal>("HistoryRequestStartedSignal",
                                            lenient("numBatches", &HistoryRequestStartedSignal::numBatches));
}
constexpr auto recordFields(Of<MailserverAvailableSignal>) {
  return table<MailserverAvailableSignal>("MailserverAvailableSignal",
                                          lenient("address", &MailserverAvailableSignal::address));
}
constexpr auto recordFields(Of<MediaServerStartedSignal>) {
  return table<MediaServerStartedSignal>("MediaServerStartedSignal", lenient("port", &MediaServerStartedSignal::port));
}

// Decoders of the records that need more than their field table.
std::shared_ptr<Signal> decodeDiscoverySummarySignal(SignalType type, std::string_view signalText);
std::shared_ptr<Signal> decodeMailserverRequestCompletedSignal(SignalType type, std::string_view signalText);

}  // namespace signal_records
