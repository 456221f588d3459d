#include "records/signals/payload_dtos.h"

#include <nlohmann/json.hpp>

namespace signal_records {

StatusUpdateDto readStatusUpdateDto(JsonReader& in) {
  StatusUpdateDto update;
  LenientRecordCodec<StatusUpdateDto>::readFresh(in, update);
  return update;
}

records::settings::SettingsFieldDto readSettingsFieldDto(JsonReader& in) {
  // The entry as a tree (outside text that is not UTF-8 replaced, not a reason to drop
  // the signal), read by the settings record's own entry reader.
  nlohmann::ordered_json node;
  in.readRaw(node);
  return records::settings::toSettingsFieldDto(node);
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
