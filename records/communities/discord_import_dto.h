// Records of a Discord import as the backend reports it: the progress of each import
// task, an import error, and the images of the community being imported. Every key
// is optional and a value that is not an object gives the record's defaults:
// reading them never fails.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "records/signals/signal_reading.h"

namespace records::communities {

struct DiscordImportError {
  std::int64_t code = 0;
  std::string message;
};

struct DiscordImportTaskProgress {
  std::string type;
  double progress = 0;
  std::vector<DiscordImportError> errors;
  std::int64_t errorsCount = 0;
  std::int64_t warningsCount = 0;
  bool stopped = false;
  std::string state;
};

// Each text is the "uri" of the object under the key of its name.
struct CommunityImages {
  std::string thumbnail;
  std::string large;
  std::string banner;
};

// The "uri" text inside one image object.
struct ImageUri {
  std::string text;
};

constexpr auto recordFields(Of<DiscordImportError>) {
  using R = DiscordImportError;
  return table<R>("DiscordImportError", signal_records::lenient("code", &R::code),
                  signal_records::lenient("message", &R::message));
}
constexpr auto recordFields(Of<DiscordImportTaskProgress>) {
  using R = DiscordImportTaskProgress;
  using signal_records::lenient;
  return table<R>("DiscordImportTaskProgress", lenient("type", &R::type), lenient("progress", &R::progress),
                  lenient("errors", &R::errors), lenient("errorsCount", &R::errorsCount),
                  lenient("warningsCount", &R::warningsCount), lenient("stopped", &R::stopped),
                  lenient("state", &R::state));
}
constexpr auto recordFields(Of<ImageUri>) {
  return table<ImageUri>("ImageUri", signal_records::lenient("uri", &ImageUri::text));
}
constexpr auto recordFields(Of<CommunityImages>) {
  using R = CommunityImages;
  using Uri = signal_records::NestedText<ImageUri>;
  return table<R>("CommunityImages", field("thumbnail", &R::thumbnail, Uri{}), field("large", &R::large, Uri{}),
                  field("banner", &R::banner, Uri{}));
}

DiscordImportTaskProgress toDiscordImportTaskProgress(const nlohmann::ordered_json& value);
CommunityImages toCommunityImages(const nlohmann::ordered_json& value);

}  // namespace records::communities

template <>
struct records::Codec<records::communities::DiscordImportError>
    : signal_records::LenientRecordCodec<records::communities::DiscordImportError> {};
template <>
struct records::Codec<records::communities::DiscordImportTaskProgress>
    : signal_records::LenientRecordCodec<records::communities::DiscordImportTaskProgress> {};
template <>
struct records::Codec<records::communities::CommunityImages>
    : signal_records::LenientRecordCodec<records::communities::CommunityImages> {};
