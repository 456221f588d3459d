/*
 * Turns GIF records into JSON trees and back, and reads the search provider's reply into the same
 * records. A GIF is stored through toStoredJson and read again through toGifDto; both use the same
 * five keys, so the favourite flag does not survive the trip and starts out false. Missing or
 * mistyped members become empty values instead of failures.
 */
#include "records/gif/gif_dto.h"

#include <nlohmann/json.hpp>

#include "core/json/json_tree.h"
#include "records/messages/tree_values.h"

namespace records::gif {

namespace {

using nlohmann::ordered_json;

// The node at the end of a path of object members, or null when a level is missing
// or is no object.
const ordered_json* pathOf(const ordered_json& node, std::initializer_list<std::string_view> keys) {
  // The result points into `node`, so it must not outlive that tree. An empty path gives `node`
  // itself.
  const ordered_json* at = &node;
  for (auto key : keys) {
    at = tree::memberOf(*at, key);
    if (!at) return nullptr;
  }
  return at;
}

// A break anywhere along the path gives the same empty text as a missing `key` at its end.
std::string textAt(const ordered_json& node, std::initializer_list<std::string_view> path, std::string_view key) {
  const auto* at = pathOf(node, path);
  return at ? tree::textOf(*at, key) : std::string();
}

}  // namespace

ordered_json gifItemToJson(const std::vector<GifDto>& gifs) { return toTree(gifs); }

GifDto toGifDto(const ordered_json& node) {
  GifDto gif;
  gif.id = tree::textOf(node, "id");
  gif.title = tree::textOf(node, "title");
  gif.url = tree::textOf(node, "url");
  gif.tinyUrl = tree::textOf(node, "tinyUrl");
  gif.height = tree::integerOf(node, "height");
  return gif;
}

std::vector<GifDto> toGifDtos(const ordered_json& node) {
  std::vector<GifDto> gifs;
  if (!node.is_array()) return gifs;
  gifs.reserve(node.size());
  for (const auto& element : node) gifs.push_back(toGifDto(element));
  return gifs;
}

ordered_json toStoredJson(const GifDto& gif) {
  return ordered_json{{"id", gif.id}, {"title", gif.title}, {"url", gif.url}, {"tinyUrl", gif.tinyUrl},
                      {"height", gif.height}};
}

ordered_json storedListJson(const std::vector<GifDto>& gifs) {
  ordered_json items = ordered_json::array();
  for (const auto& gif : gifs) items.push_back(toStoredJson(gif));
  return ordered_json{{"items", std::move(items)}};
}

std::vector<GifDto> readProviderDocument(std::string_view text) {
  const ordered_json document = treeFromText(text);
  std::vector<GifDto> gifs;
  const auto* data = tree::memberOf(document, "data");
  if (!data || !data->is_array()) return gifs;
  gifs.reserve(data->size());
  // No element is skipped: one without any usable member still gives a GIF, with id "0" and empty
  // texts, so the result is as long as "data".
  for (const auto& element : *data) {
    GifDto gif;
    const auto* id = tree::memberOf(element, "id");
    // For an integer, dump gives its decimal digits: 42 becomes "42". A string id "42" counts as
    // unusable and gives "0".
    gif.id = id && id->is_number_integer() ? id->dump() : "0";
    gif.title = tree::textOf(element, "title");
    gif.url = textAt(element, {"file", "md", "gif"}, "url");
    gif.tinyUrl = textAt(element, {"file", "sm", "gif"}, "url");
    const auto* small = pathOf(element, {"file", "sm", "gif"});
    gif.height = small ? tree::integerOf(*small, "height") : 0;
    gifs.push_back(std::move(gif));
  }
  return gifs;
}

}  // namespace records::gif
