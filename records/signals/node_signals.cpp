#include "records/signals/node_signals.h"

#include "core/log/log.h"

namespace signal_records {

namespace {

const vlog::Logger kLog{"signals-manager"};

// The login account, by the accounts service's reader; null leaves it empty.
struct AccountMember {
  static void read(JsonReader& in, records::accounts::AccountDto& value) {
    if (!in.readNullIf()) value = records::accounts::readAccountDto(in.readRawText());
  }
  static void write(JsonWriter& out, const records::accounts::AccountDto&) { out.null(); }
};

// The profile's settings, by the settings service's reader; null leaves them
// empty. The settings never fail a node signal: a settings value that reader
// refuses keeps the defaults, so that a login result is never lost over them.
struct SettingsMember {
  static void read(JsonReader& in, records::settings::SettingsDto& value) {
    if (in.readNullIf()) return;
    const std::string_view text = in.readRawText();
    try {
      value = records::settings::readSettingsDto(text);
    } catch (const ValueError& e) {
      value = records::settings::SettingsDto{};
      kLog.warn("node signal settings not read", {{"err", e.what()}, {"bytes", text.size()}});
    }
  }
  static void write(JsonWriter& out, const records::settings::SettingsDto&) { out.null(); }
};

// A list of filters: the value must be an array; an element that is not an
// object gives a filter with every field empty.
struct FilterList {
  static void read(JsonReader& in, std::vector<WhisperFilter>& value) {
    value.clear();
    in.beginArray();
    JsonReader::ArrayCursor cursor;
    while (in.nextElement(cursor)) LenientRecordCodec<WhisperFilter>::read(in, value.emplace_back());
  }
  static void write(JsonWriter& out, const std::vector<WhisperFilter>& value) { records::write(out, value); }
};

struct ImagesMember {
  static void read(JsonReader& in, ImagePair& value) { value = readImagesFromArray(in); }
  static void write(JsonWriter& out, const ImagePair&) { out.null(); }
};

struct SettingsFieldMember {
  static void read(JsonReader& in, records::settings::SettingsFieldDto& value) { value = readSettingsFieldDto(in); }
  static void write(JsonWriter& out, const records::settings::SettingsFieldDto&) { out.null(); }
};

}  // namespace

constexpr auto recordFields(Of<NodeSignal>) {
  return table<NodeSignal>("NodeSignal", lenient("error", &NodeSignal::error),
                           field("account", &NodeSignal::account, AccountMember{}),
                           field("settings", &NodeSignal::settings, SettingsMember{}));
}
constexpr auto recordFields(Of<WhisperFilterSignal>) {
  return table<WhisperFilterSignal>("WhisperFilterSignal",
                                    field("filters", &WhisperFilterSignal::filters, FilterList{}));
}
constexpr auto recordFields(Of<BackedUpProfileDto>) {
  return table<BackedUpProfileDto>("BackedUpProfileDto",
                                   lenient("displayName", &BackedUpProfileDto::displayName),
                                   field("images", &BackedUpProfileDto::images, ImagesMember{}));
}
constexpr auto recordFields(Of<BackedUpProfileSignal>) {
  return table<BackedUpProfileSignal>(
      "BackedUpProfileSignal", field("backedUpProfile", &BackedUpProfileSignal::backedUpProfile, LenientRecordCodec<BackedUpProfileDto>{}));
}
constexpr auto recordFields(Of<BackedUpSettingsSignal>) {
  return table<BackedUpSettingsSignal>(
      "BackedUpSettingsSignal",
      field("backedUpSettings", &BackedUpSettingsSignal::backedUpSettings, SettingsFieldMember{}));
}

namespace {

// The event's fields read into a fresh record of the decoder's type; a repeated
// "event" member replaces what an earlier one set.
template <class R>
void readInto(std::shared_ptr<R>& record, SignalType type, JsonReader& in) {
  record = std::make_shared<R>(type);
  readObject(in, *record);
}

// The same where a null event is a signal without data.
template <class R>
void readIntoUnlessNull(std::shared_ptr<R>& record, SignalType type, JsonReader& in) {
  if (in.readNullIf())
    record = std::make_shared<R>(type);
  else
    readInto(record, type, in);
}

}  // namespace

std::shared_ptr<Signal> decodeNodeSignal(SignalType type, std::string_view signalText) {
  auto record = std::make_shared<NodeSignal>(type);
  // No event, or a null one, is a signal without data.
  readEventOf(signalText, [&](JsonReader& in) { readIntoUnlessNull(record, type, in); });
  return record;
}

std::shared_ptr<Signal> decodeWhisperFilterSignal(SignalType, std::string_view signalText) {
  constexpr SignalType kType = SignalType::WhisperFilterAdded;
  auto record = std::make_shared<WhisperFilterSignal>(kType);
  readRequiredEvent(signalText, [&](JsonReader& in) {
    // An event that is not an object has no filters.
    if (in.peek() == TokenKind::Object)
      readInto(record, kType, in);
    else {
      record = std::make_shared<WhisperFilterSignal>(kType);
      in.skipValue();
    }
  });
  return record;
}

std::shared_ptr<Signal> decodeUpdateAvailableSignal(SignalType, std::string_view signalText) {
  constexpr SignalType kType = SignalType::UpdateAvailable;
  auto record = std::make_shared<UpdateAvailableSignal>(kType);
  readRequiredEvent(signalText, [&](JsonReader& in) { readIntoUnlessNull(record, kType, in); });
  return record;
}

std::shared_ptr<Signal> decodeStatusUpdatesTimedOutSignal(SignalType, std::string_view signalText) {
  auto record = std::make_shared<StatusUpdatesTimedOutSignal>(SignalType::StatusUpdatesTimedOut);
  try {
    readRequiredEvent(signalText, [&](JsonReader& in) {
      record->updates.clear();
      in.beginArray();
      JsonReader::ArrayCursor cursor;
      while (in.nextElement(cursor)) record->updates.push_back(readStatusUpdateDto(in));
    });
  } catch (const VeltrixError& e) {
    kLog.error("error from event: ", {{"errDescription", e.what()}});
  }
  return record;
}

std::shared_ptr<Signal> decodeBackedUpProfileSignal(SignalType, std::string_view signalText) {
  std::shared_ptr<BackedUpProfileSignal> record;
  readRequiredEvent(signalText, [&](JsonReader& in) { readInto(record, SignalType::BackedUpProfile, in); });
  return record;
}

std::shared_ptr<Signal> decodeBackedUpSettingsSignal(SignalType, std::string_view signalText) {
  std::shared_ptr<BackedUpSettingsSignal> record;
  readRequiredEvent(signalText, [&](JsonReader& in) { readInto(record, SignalType::BackedUpSettings, in); });
  return record;
}

std::shared_ptr<Signal> decodeLocalBackupCompletedSignal(SignalType, std::string_view signalText) {
  std::shared_ptr<LocalBackupCompletedSignal> record;
  readRequiredEvent(signalText, [&](JsonReader& in) { readInto(record, SignalType::LocalBackupCompleted, in); });
  return record;
}

}  // namespace signal_records
