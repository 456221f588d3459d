#include "records/signals/local_pairing_signal.h"

#include "core/log/log.h"

#include <array>
#include <optional>

namespace signal_records {

namespace {

const vlog::Logger kLog{"signals-manager"};

using devices::LocalPairingAction;
using devices::LocalPairingEventType;

// The event's members as they arrive; "data" is kept as text and read once the
// whole event is known, because what it holds depends on "type".
struct PairingEvent {
  std::optional<LocalPairingEventType> eventType;
  std::optional<LocalPairingAction> action;
  std::string error;
  std::optional<std::string_view> data;
};

struct EventTypeMember {
  static void read(JsonReader& in, std::optional<LocalPairingEventType>& value) {
    std::string text;
    readText(in, text);
    value = localPairingEventType(text);
  }
  static void write(JsonWriter& out, const std::optional<LocalPairingEventType>&) { out.null(); }
};

struct ActionMember {
  static void read(JsonReader& in, std::optional<LocalPairingAction>& value) {
    value = localPairingAction(readInteger(in));
  }
  static void write(JsonWriter& out, const std::optional<LocalPairingAction>&) { out.null(); }
};

struct RawMember {
  static void read(JsonReader& in, std::optional<std::string_view>& value) { value = in.readRawText(); }
  static void write(JsonWriter& out, const std::optional<std::string_view>&) { out.null(); }
};

struct AccountMember {
  static void read(JsonReader& in, records::accounts::AccountDto& value) {
    value = records::accounts::readAccountDto(in.readRawText());
  }
  static void write(JsonWriter& out, const records::accounts::AccountDto&) { out.null(); }
};

constexpr auto recordFields(Of<PairingEvent>) {
  return table<PairingEvent>("PairingEvent", field("type", &PairingEvent::eventType, EventTypeMember{}),
                             field("action", &PairingEvent::action, ActionMember{}),
                             lenient("error", &PairingEvent::error),
                             field("data", &PairingEvent::data, RawMember{}));
}

}  // namespace

constexpr auto recordFields(Of<LocalPairingAccountData>) {
  return table<LocalPairingAccountData>(
      "LocalPairingAccountData", lenient("password", &LocalPairingAccountData::password),
      lenient("chatKey", &LocalPairingAccountData::chatKey),
      lenient("quilletPairings", &LocalPairingAccountData::quilletPairings),
      field("account", &LocalPairingAccountData::account, AccountMember{}));
}

LocalPairingEventType localPairingEventType(std::string_view text) {
  static constexpr std::array<std::string_view, 9> kTexts{
      "connection-error", "connection-success",    "transfer-error",  "transfer-success",       "received-account",
      "received-installation", "process-success", "process-error", "received-keystore-files"};
  for (std::size_t i = 0; i < kTexts.size(); ++i)
    if (kTexts[i] == text) return static_cast<LocalPairingEventType>(i);
  return LocalPairingEventType::EventUnknown;
}

LocalPairingAction localPairingAction(std::int64_t number) {
  if (number >= 0 && number <= static_cast<std::int64_t>(LocalPairingAction::ActionPairingInstallation))
    return static_cast<LocalPairingAction>(number);
  return LocalPairingAction::ActionUnknown;
}

std::shared_ptr<Signal> decodeLocalPairingSignal(SignalType, std::string_view signalText) {
  PairingEvent event;
  readRequiredEvent(signalText, [&](JsonReader& in) {
    event = PairingEvent{};
    readObject(in, event);
  });

  auto record = std::make_shared<LocalPairingSignal>(SignalType::LocalPairing);
  if (event.eventType) record->eventType = *event.eventType;
  if (event.action) record->action = *event.action;
  record->error = std::move(event.error);
  // The event may hold the profile's password, chat key or keystore files: the
  // log names the step and the size, never the event itself.
  kLog.debug("local pairing event", {{"type", record->eventType},
                                     {"action", record->action},
                                     {"error", record->error},
                                     {"bytes", signalText.size()}});
  if (!event.data) return record;

  JsonReader in(*event.data, Mode::Lenient);
  switch (record->eventType) {
    case LocalPairingEventType::EventReceivedKeystoreFiles:
      Lenient<std::vector<std::string>>::read(in, record->keystoreFiles);
      break;
    case LocalPairingEventType::EventReceivedInstallation:
      record->installation = readInstallationDto(in);
      break;
    case LocalPairingEventType::EventReceivedAccount: {
      auto accountData = std::make_shared<LocalPairingAccountData>();
      LenientRecordCodec<LocalPairingAccountData>::readFresh(in, *accountData);
      record->accountData = std::move(accountData);
      break;
    }
    default:
      break;
  }
  return record;
}

}  // namespace signal_records
