// Small records that backend signals carry and that belong to other parts of the
// program: a user's status update, one changed setting (the settings service's own
// record), a profile's image pair and a paired installation. They are read with
// the signal reading rules; their owners' fuller versions replace them here.
#pragma once

#include "records/signals/signal_reading.h"
#include "records/settings/settings_dto.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace signal_records {

// A user's online status update. The status type is 0 to 4 (1 and 3 are online);
// any other number reads as 0.
struct StatusUpdateDto {
  std::string publicKey;
  std::int64_t statusType = 0;
  std::int64_t clock = 0;
  std::string text;
};
struct StatusTypeCodec {
  static void read(JsonReader& in, std::int64_t& value) {
    const std::int64_t number = readInteger(in);
    value = number >= 0 && number <= 4 ? number : 0;
  }
  static void write(JsonWriter& out, std::int64_t value) { out.integer(value); }
};
constexpr auto recordFields(Of<StatusUpdateDto>) {
  return table<StatusUpdateDto>("StatusUpdateDto", lenient("publicKey", &StatusUpdateDto::publicKey),
                                field("statusType", &StatusUpdateDto::statusType, StatusTypeCodec{}),
                                lenient("clock", &StatusUpdateDto::clock),
                                lenient("text", &StatusUpdateDto::text));
}
// An event value that must be an object, read into the record by its field
// table with the lenient rules; any other kind fails the decoding.
template <Record R>
void readObject(JsonReader& in, R& record) {
  if (in.peek() != TokenKind::Object) in.failUnexpectedToken(TokenKind::Object);
  LenientRecordCodec<R>::readFresh(in, record);
}

// Hands the reader, placed at the signal's "event" value, to read; a signal
// without "event" fails with "key not found: event".
template <class F>
void readRequiredEvent(std::string_view signalText, F&& read) {
  if (!readEventOf(signalText, std::forward<F>(read))) failKeyNotFound("event");
}

// Reads one update; a value that is not an object gives an empty update.
StatusUpdateDto readStatusUpdateDto(JsonReader& in);

// Reads one changed setting into the settings service's record: its name and the
// compact JSON text of its value of any kind, absent when the entry has no
// "value" (a JSON null is a value). A value that is not an object gives an empty entry.
records::settings::SettingsFieldDto readSettingsFieldDto(JsonReader& in);

// The thumbnail and large image URLs of a profile.
struct ImagePair {
  std::string thumbnail;
  std::string large;
};
// From an array of {"type", "localUrl"}: an element whose "type" is "thumbnail" or
// "large" gives that half its "localUrl" text, a later one replacing an earlier;
// other elements are skipped. A value that is not an array gives no images.
ImagePair readImagesFromArray(JsonReader& in);

// A device paired with this profile.
struct InstallationMetadata {
  std::string name;
  std::string deviceType;
  std::string fcmToken;
};
constexpr auto recordFields(Of<InstallationMetadata>) {
  return table<InstallationMetadata>("InstallationMetadata",
                                     lenient("name", &InstallationMetadata::name),
                                     lenient("deviceType", &InstallationMetadata::deviceType),
                                     lenient("fcmToken", &InstallationMetadata::fcmToken));
}
struct InstallationDto {
  std::string id;
  std::string identity;
  std::int64_t version = 0;
  bool enabled = false;
  std::int64_t timestamp = 0;
  InstallationMetadata metadata;
};
constexpr auto recordFields(Of<InstallationDto>) {
  return table<InstallationDto>("InstallationDto", lenient("id", &InstallationDto::id),
                                lenient("identity", &InstallationDto::identity),
                                lenient("version", &InstallationDto::version),
                                lenient("enabled", &InstallationDto::enabled),
                                lenient("timestamp", &InstallationDto::timestamp),
                                field("metadata", &InstallationDto::metadata, LenientRecordCodec<InstallationMetadata>{}));
}
// Reads one installation; a value that is not an object gives an empty one.
std::shared_ptr<InstallationDto> readInstallationDto(JsonReader& in);

}  // namespace signal_records
