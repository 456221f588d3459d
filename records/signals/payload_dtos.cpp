#include "records/signals/payload_dtos.h"

#include <nlohmann/json.hpp>

namespace signal_records {

StatusUpdateDto readStatusUpdateDto(JsonReader& in) {
  StatusUpdateDto update;
  LenientRecordCodec<StatusUpdateDto>::readFresh(in, update);
  return update;
}

records::settings::SettingsFieldDto readSettingsFieldDto(JsonReader& in) {
  records::settings::SettingsFieldDto entry;
  if (in.peek() != TokenKind::Object) {
    in.skipValue();
    return entry;
  }
  in.beginObject();
  JsonReader::ObjectCursor cursor;
  std::string_view name;
  while (in.nextMember(cursor, name)) {
    if (name == "name") {
      readText(in, entry.name);
    } else if (name == "value") {
      nlohmann::ordered_json value;
      in.readRaw(value);
      // Outside text: a byte that is not UTF-8 is replaced, not a reason to drop the signal.
      entry.value = value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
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
  return table<ImageEntry>("ImageEntry", lenient("type", &ImageEntry::type),
                           lenient("localUrl", &ImageEntry::localUrl));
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
    LenientRecordCodec<ImageEntry>::readFresh(in, entry);
    if (entry.type == "thumbnail")
      images.thumbnail = std::move(entry.localUrl);
    else if (entry.type == "large")
      images.large = std::move(entry.localUrl);
  }
  return images;
}

std::shared_ptr<InstallationDto> readInstallationDto(JsonReader& in) {
  auto installation = std::make_shared<InstallationDto>();
  LenientRecordCodec<InstallationDto>::readFresh(in, *installation);
  return installation;
}

}  // namespace signal_records
