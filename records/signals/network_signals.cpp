#include "records/signals/network_signals.h"

namespace signal_records {

namespace {

// One discovered peer: only its enode is kept, and every peer must name one.
struct DiscoveredPeer {
  std::string enode;
};
constexpr auto recordFields(Of<DiscoveredPeer>) {
  return table<DiscoveredPeer>("DiscoveredPeer", required("enode", &DiscoveredPeer::enode));
}

}  // namespace

template <>
struct Lenient<DiscoveredPeer> : LenientRecordCodec<DiscoveredPeer> {};

std::shared_ptr<Signal> decodeDiscoverySummarySignal(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<DiscoverySummarySignal>();
  record->signalType = type;
  // The event value is the list of peers; null (or any value that is not a list)
  // names none.
  std::vector<DiscoveredPeer> peers;
  const bool hasEvent =
      readEventOf(signalText, [&](JsonReader& in) { Lenient<std::vector<DiscoveredPeer>>::read(in, peers); });
  if (!hasEvent) failKeyNotFound("event");
  for (DiscoveredPeer& peer : peers) record->enodes.push_back(std::move(peer.enode));
  return record;
}

std::shared_ptr<Signal> decodeMailserverRequestCompletedSignal(SignalType type, std::string_view signalText) {
  auto decoded = decodeEventRecord<MailserverRequestCompletedSignal>(type, signalText);
  auto& record = static_cast<MailserverRequestCompletedSignal&>(*decoded);
  record.error = !record.errorMessage.empty();
  return decoded;
}

}  // namespace signal_records
