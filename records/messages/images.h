// A profile's two image URLs as the "messages.new" signal gives them: the
// "localUrl" of its "thumbnail" and of its "large" object. Reading never fails:
// anything missing or of another kind leaves that text empty.
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "records/signals/signal_reading.h"

namespace records::messages {

struct Images {
  std::string thumbnail;
  std::string large;
};

// The "localUrl" text inside one image object.
struct LocalUrl {
  std::string text;
};

constexpr auto recordFields(Of<LocalUrl>) {
  return table<LocalUrl>("LocalUrl", signal_records::lenient("localUrl", &LocalUrl::text));
}
constexpr auto recordFields(Of<Images>) {
  using Url = signal_records::NestedText<LocalUrl>;
  return table<Images>("Images", field("thumbnail", &Images::thumbnail, Url{}), field("large", &Images::large, Url{}));
}

Images toImages(const nlohmann::ordered_json& value);

}  // namespace records::messages

template <>
struct records::Codec<records::messages::Images> : signal_records::LenientRecordCodec<records::messages::Images> {};
