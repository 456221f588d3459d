// A GIF of the GIF search, its JSON forms, and the reader of the provider's reply
// document.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/json/field_table.h"

namespace records::gif {

struct GifDto {
  std::string id;
  std::string title;
  std::string url;
  std::string tinyUrl;
  std::int64_t height = 0;
  bool isFavorite = false;
};

constexpr auto recordFields(Of<GifDto>) {
  using R = GifDto;
  return table<R>("GifDto", field("id", &R::id), field("title", &R::title), field("url", &R::url),
                  field("tinyUrl", &R::tinyUrl), field("height", &R::height), field("isFavorite", &R::isFavorite));
}

// One object per GIF, in list order: "id", "title", "url", "tinyUrl", "height", "isFavorite".
nlohmann::ordered_json gifItemToJson(const std::vector<GifDto>& gifs);

// The lenient read of a task result or a stored list entry: texts only from strings,
// the height only from an integer, anything else empty or 0; "isFavorite" is not read.
GifDto toGifDto(const nlohmann::ordered_json& node);
// Every element of an array node read as toGifDto; anything but an array is no GIFs.
std::vector<GifDto> toGifDtos(const nlohmann::ordered_json& node);

// The form the backend stores: "id", "title", "url", "tinyUrl", "height", no flag.
nlohmann::ordered_json toStoredJson(const GifDto& gif);
// {"items": [stored form of each GIF]}, the one parameter of the list updates.
nlohmann::ordered_json storedListJson(const std::vector<GifDto>& gifs);

// The GIFs of the provider's reply document, in the order of its "data" array: the
// id from an integer "id" (else "0"), url from data.file.md.gif.url, tinyUrl and
// height from data.file.sm.gif. No usable "data" is no GIFs; a text that is not JSON
// raises the reader's error.
std::vector<GifDto> readProviderDocument(std::string_view text);

}  // namespace records::gif
