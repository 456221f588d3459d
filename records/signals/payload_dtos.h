// Small records that backend signals carry and that belong to other parts of the
// program: a user's status update, one changed setting, a profile's image pair
// and a paired installation. They hold what the signal records need and are read
// with the signal reading rules; their owners' fuller versions replace them here.
#pragma once

#include "records/signals/event_reading.h"

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace records::signal_records {

// A user's online status update.
struct StatusUpdateDto {
  std::string publicKey;
  std::int64_t statusType = 0;
  std::int64_t clock = 0;
  std::string text;
};
constexpr auto recordFields(Of<StatusUpdateDto>) {
  return table<StatusUpdateDto>("StatusUpdateDto", field("publicKey", &StatusUpdateDto::publicKey, LooseText{}),
                                field("statusType", &StatusUpdateDto::statusType, LooseInt{}),
                                field("clock", &StatusUpdateDto::clock, LooseInt{}),
                                field("text", &StatusUpdateDto::text, LooseText{}));
}
// Reads one update; a value that is not an object gives an empty update.
StatusUpdateDto readStatusUpdateDto(JsonReader& in);

// One changed setting: its name and its value of any kind, absent when the entry
// has no "value" (a JSON null is a value).
struct SettingsFieldDto {
  std::string name;
  std::shared_ptr<const nlohmann::ordered_json> value;
};
// Reads one entry; a value that is not an object gives an empty entry.
SettingsFieldDto readSettingsFieldDto(JsonReader& in);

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
                                     field("name", &InstallationMetadata::name, LooseText{}),
                                     field("deviceType", &InstallationMetadata::deviceType, LooseText{}),
                                     field("fcmToken", &InstallationMetadata::fcmToken, LooseText{}));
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
  return table<InstallationDto>("InstallationDto", field("id", &InstallationDto::id, LooseText{}),
                                field("identity", &InstallationDto::identity, LooseText{}),
                                field("version", &InstallationDto::version, LooseInt{}),
                                field("enabled", &InstallationDto::enabled, LooseBool{}),
                                field("timestamp", &InstallationDto::timestamp, LooseInt{}),
                                field("metadata", &InstallationDto::metadata, LooseFields{}));
}
// Reads one installation; the value must be an object.
std::shared_ptr<InstallationDto> readInstallationDto(JsonReader& in);

}  // namespace records::signal_records
