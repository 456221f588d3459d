#include "records/signals/community_signals.h"

#include "core/log/log.h"

namespace signal_records {

namespace {

const vlog::Logger kLog{"signals-manager"};

}  // namespace

void ReevaluationStatusCodec::read(JsonReader& in, std::uint8_t& value) {
  const std::int64_t number = readInteger(in);
  value = number >= 0 && number <= 2 ? static_cast<std::uint8_t>(number) : 0;
}

void TokenActionTypeCodec::read(JsonReader& in, community_tokens::CommunityTokenActionType& value) {
  using community_tokens::CommunityTokenActionType;
  const std::int64_t number = readInteger(in);
  if (number >= static_cast<std::int64_t>(CommunityTokenActionType::Unknown) &&
      number <= static_cast<std::int64_t>(CommunityTokenActionType::RemoteDestruct)) {
    value = static_cast<CommunityTokenActionType>(number);
    return;
  }
  // Not a failure of the signal: the action stays Unknown.
  value = CommunityTokenActionType::Unknown;
  try {
    enum_detail::throwIntNotInEnum();
  } catch (const ValueError& e) {
    kLog.error("CommunityTokenActionSignal: can't read actionType:", {{"error", e.what()}});
  }
}

std::shared_ptr<Signal> decodeCommunitySignal(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<CommunitySignal>();
  record->signalType = type;
  if (!readEventOf(signalText, [&](JsonReader& in) { Lenient<records::communities::CommunityDto>::read(in, record->community); }))
    failKeyNotFound("event");
  return record;
}

std::shared_ptr<Signal> decodeHistoryArchivesSignal(SignalType type, std::string_view signalText) {
  auto decoded = decodeEventRecord<HistoryArchivesSignal>(type, signalText);
  auto& record = static_cast<HistoryArchivesSignal&>(*decoded);
  switch (type) {
    case SignalType::DownloadingHistoryArchivesStarted:
    case SignalType::DownloadingHistoryArchivesFinished:
    case SignalType::ImportingHistoryArchiveMessages:
      record.from = 0;
      record.to = 0;
      break;
    default:
      break;
  }
  return decoded;
}

}  // namespace signal_records
