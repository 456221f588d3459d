#include "records/signals/payload_dtos.h"

#include <nlohmann/json.hpp>

namespace records::signal_records {

StatusUpdateDto readStatusUpdateDto(JsonReader& in) {
  StatusUpdateDto update;
  LooseFields::read(in, update);
  return update;
}

SettingsFieldDto readSettingsFieldDto(JsonReader& in) {
  SettingsFieldDto entry;
  if (in.peek() != TokenKind::Object) {
    in.skipValue();
    return entry;
  }
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (in.nextMember(cursor, name)) {
    if (name == "name") {
      LooseText::read(in, entry.name);
    } else if (name == "value") {
      auto value = std::make_shared<nlohmann::ordered_json>();
      in.readRaw(*value);
      entry.value = std::move(value);
    } else {
      in.skipValue();
    }
  }
  return entry;
}

namespace {

struct ImageEntry {
  std::string type;
  std::string localUrl;
};
constexpr auto recordFields(Of<ImageEntry>) {
  return table<ImageEntry>("ImageEntry", field("type", &ImageEntry::type, LooseText{}),
                           field("localUrl", &ImageEntry::localUrl, LooseText{}));
}

}  // namespace

ImagePair readImagesFromArray(JsonReader& in) {
  ImagePair images;
  if (in.peek() != TokenKind::Array) {
    in.skipValue();
    return images;
  }
  in.beginArray();
  JsonReader::ArrayCursor cursor;
  while (in.nextElement(cursor)) {
    ImageEntry entry;
    LooseFields::read(in, entry);
    if (entry.type == "thumbnail")
      images.thumbnail = std::move(entry.localUrl);
    else if (entry.type == "large")
      images.large = std::move(entry.localUrl);
  }
  return images;
}

std::shared_ptr<InstallationDto> readInstallationDto(JsonReader& in) {
  auto installation = std::make_shared<InstallationDto>();
  readFields(in, *installation);
  return installation;
}

}  // namespace records::signal_records
