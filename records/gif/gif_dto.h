// A GIF of the GIF search, and the JSON list of the search task's result.
#pragma once

#include <cstdint>
#include <string>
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

}  // namespace records::gif
